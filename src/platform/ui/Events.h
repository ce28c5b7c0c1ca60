#pragma once
// Event types shared by every control and form. Handlers are plain functions held in event properties, so a
// handler can be detached, re-attached and called directly, as the forms do with exit handlers.
#include "platform/core/Api.h"
#include <QObject>
#include <Qt>
#include <functional>

namespace vornu::ui {

using TNotifyEvent = std::function<void(QObject* Sender)>;
// Key is a Qt key code; a handler that sets it to 0 swallows the key.
using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
// Key is the character (13 Enter, 27 Esc, 8 Backspace); 0 swallows it, another character replaces it.
using TKeyPressEvent = std::function<void(QObject* Sender, char16_t& Key)>;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(QObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(QObject* Sender, bool& CanClose)>;

// Modal results; the values match the message-box answers.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
};

// Key codes under the names the system's handlers use.
inline constexpr int VK_RETURN = Qt::Key_Return;
inline constexpr int VK_ESCAPE = Qt::Key_Escape;
inline constexpr int VK_TAB = Qt::Key_Tab;
inline constexpr int VK_INSERT = Qt::Key_Insert;
inline constexpr int VK_DELETE = Qt::Key_Delete;
inline constexpr int VK_UP = Qt::Key_Up;
inline constexpr int VK_DOWN = Qt::Key_Down;
inline constexpr int VK_F3 = Qt::Key_F3;
inline constexpr int VK_F4 = Qt::Key_F4;

} // namespace vornu::ui
