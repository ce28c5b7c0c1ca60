#pragma once
// The name of the form shown last: set when a base dialog or browse form is shown, emptied when a base
// dialog is destroyed. The library only writes it.
#include <QString>

namespace vornu::framework {

extern QString NomeFormAtual;

} // namespace vornu::framework
