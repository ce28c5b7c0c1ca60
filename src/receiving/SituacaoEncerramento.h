#pragma once
// The closing state of a reception as the editor asks it (one query on "Data_Base"): "D" when the closing
// can be undone (an entry batch exists for one of its received items), "E" when it can be closed. A
// reception whose batches were all removed elsewhere reads "E" again, whatever its closing date says.
#include <string>

namespace vornu::receiving {

std::string SituacaoEncerramento(double idRecepcaoProduto);

} // namespace vornu::receiving
