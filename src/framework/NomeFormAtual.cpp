/*
 * Holds the single definition behind the header's extern declaration.
 */
#include "framework/NomeFormAtual.h"

namespace vornu::framework {

QString NomeFormAtual;

} // namespace vornu::framework
