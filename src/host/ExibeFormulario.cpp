#include "host/ExibeFormulario.h"

#include "host/ServerClock.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

namespace vornu::host {

namespace {

struct FreeForm {
    void operator()(ui::TForm* form) const { form->Free(); }
};
using OwnedForm = std::unique_ptr<ui::TForm, FreeForm>;

std::vector<QPointer<ui::TForm>>& NonModalForms()
{
    static std::vector<QPointer<ui::TForm>> forms;
    return forms;
}

} // namespace

std::size_t OpenNonModalForms()
{
    std::size_t count = 0;
    for (const auto& form : NonModalForms()) count += form.isNull() ? 0 : 1;
    return count;
}

void FreeNonModalForms()
{
    auto forms = std::exchange(NonModalForms(), {});
    for (const auto& form : forms) {
        if (!form.isNull()) form->Free();
    }
}

void ExibeFormulario(ui::TForm* Form, bool Modal, const ClockReader& serverClock, const ClockReader& localClock)
{
    // The form belongs to this call until it is shown non-modally: a failure on the way frees it, so the
    // form made for the call never outlives a call that did not show it.
    OwnedForm owned(Form);
    const DateTime server = serverClock();
    const DateTime local = localClock();

    if (!Modal) {
        // Forms the user closed and freed by other means drop out of the list.
        auto& open = NonModalForms();
        std::erase_if(open, [](const QPointer<ui::TForm>& form) { return form.isNull(); });
        open.emplace_back(owned.get());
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
