#pragma once
// The keyboard path of every form, in the order the system's forms expect: the context menus of the focused
// control and of its parents up to the form (the form's own menu last), then the form's key-down handler
// when it previews keys, then the control's; for a character, the form's key-press handler when it previews
// keys, then the control's, which may swallow or replace the character before the control sees it.
#include <QObject>

namespace vornu::ui {

class KeyRouter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool resending_ = false;
};

} // namespace vornu::ui
