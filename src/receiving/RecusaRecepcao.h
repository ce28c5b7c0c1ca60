#pragma once
// A check of a reception's step that refuses with its own box: the form shows the text in an error or a
// warning box and aborts silently. The steps themselves stay free of windows, so they run from a test.
#include "platform/core/Exceptions.h"

#include <string>

namespace vornu::receiving {

class TRecusaRecepcao : public VornuError {
public:
    enum class TCaixa { Erro, Aviso };
    TRecusaRecepcao(const std::string& texto, TCaixa caixa) : VornuError(texto), Caixa(caixa) {}
    TCaixa Caixa;
};

} // namespace vornu::receiving
