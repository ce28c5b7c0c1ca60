#include "host/ExibeFormulario.h"

#include "host/ServerClock.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

#include <memory>

namespace vornu::host {

namespace {

struct FreeForm {
    void operator()(ui::TForm* form) const { form->Free(); }
};
using OwnedForm = std::unique_ptr<ui::TForm, FreeForm>;

} // namespace

void ExibeFormulario(ui::TForm* Form, bool Modal, const ClockReader& serverClock, const ClockReader& localClock)
{
    // The form belongs to this call until it is shown non-modally: a failure on the way frees it, so the
    // form made for the call never outlives a call that did not show it.
    OwnedForm owned(Form);
    const DateTime server = serverClock();
    const DateTime local = localClock();

    if (!Modal) {
        owned.release()->Show();
        return;
    }
    if (!ClocksAgree(server, local)) {
        ui::MessageDlg(QString::fromUtf8(ClockWarning), ui::TMsgDlgType::mtWarning, ui::TMsgButtons::OK);
        return;
    }
    owned->ShowModal();
}

} // namespace vornu::host
