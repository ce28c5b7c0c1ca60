#pragma once
// The SQL texts of the pallet dialog: the pallet models, the reception's products with the entry note's
// quantities and the suggested counts, the pallet insert block and the label layout.
#include <string>

namespace vornu::receiving {

// Every pallet model of TIPO 'P', by id.
const std::string& SqlModelosPallet();
// One row per programmed item of :id_recepcao_produto, with every line of the entry note whose access key
// is :chave_acesso for the product's material (none: null quantity), the standard quantity of the model
// :id_modelo_pallet and the counts derived from them; by product code. A null or zero divisor (net
// weight, standard quantity) gives null counts.
const std::string& SqlProdutosPallet();
// The block that inserts one pallet and commits it (the id and every value but the literals bound).
const std::string& SqlInserePallet();
// SQL, the template (LAYOUT_ETIQUETA, else LAYOUT_ETIQUETA_300DPI) and ID_IDIOMA of the label layout
// :id_layout_exp when it is a new-style layout.
const std::string& SqlLayoutEtiqueta();

} // namespace vornu::receiving
