#pragma once
// A dialog the reception editor opens for one action: made with the editor as its owner and released on
// every path, also when the action throws; the guarded pointer covers a dialog that freed itself.
#include "platform/ui/Form.h"

#include <QPointer>

namespace vornu::receiving {

template <class D, class F> void ComDialogo(QObject* dono, F acao) {
    QPointer<D> dialogo = ui::NewForm<D>(dono);
    try {
        acao(*dialogo);
    } catch (...) {
        if (dialogo) dialogo->Release();
        throw;
    }
    if (dialogo) dialogo->Release();
}

} // namespace vornu::receiving
