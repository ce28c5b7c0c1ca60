#pragma once
// The standard controls: labels, edits, memos, combo boxes, check boxes and radio buttons.
#include "platform/core/Api.h"
#include "platform/ui/Control.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>

namespace vornu::ui {

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class VORNU_API TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);
    TLabel(const QString& caption, QWidget* parent);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    void SetColor(const QColor& c);
    void SetFontColor(const QColor& c);
};

class VORNU_API TEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool r) { setReadOnly(r); }
    void SetCharCase(TEditCharCase c);
    void SetColor(const QColor& c);
    void SelectAll() { selectAll(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
};

// A multi-line edit; Enter is a line break in it.
class VORNU_API TMemo : public TWinControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent);
    QString Text() const { return toPlainText(); }
    void SetText(const QString& t) { setPlainText(t); }
    QStringList Lines() const;
    void SetReadOnly(bool r) { setReadOnly(r); }
    bool ReadOnly() const { return isReadOnly(); }
};

enum class TComboBoxStyle { csDropDown, csDropDownList };

class VORNU_API TComboBox : public TWinControl<QComboBox> {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent);
    void SetStyle(TComboBoxStyle s);
    // Keeps the items in alphabetical order.
    void SetSorted(bool sorted);
    void SetItems(const QStringList& items);
    QStringList Items() const;
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int i) { setCurrentIndex(i); }
    QString Text() const { return currentText(); }
    void SetText(const QString& t);

    TNotifyEvent OnCloseUp;

protected:
    void hidePopup() override;
    // The user chose an item: runs OnChange (a data-aware combo writes its field first).
    virtual void UserChanged();

private:
    bool sorted_ = false;
};

// OnClick runs whenever Checked changes, also from code, as on the original platform.
class VORNU_API TCheckBox : public TWinControl<QCheckBox> {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent);
    TCheckBox(const QString& caption, QWidget* parent);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool c) { setChecked(c); }
    QString Caption() const { return text(); }
};

class VORNU_API TRadioButton : public TWinControl<QRadioButton> {
    Q_OBJECT
public:
    explicit TRadioButton(QWidget* parent);
    TRadioButton(const QString& caption, QWidget* parent);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool c) { setChecked(c); }
};

} // namespace vornu::ui
