#pragma once
// Data-aware controls: each follows one field of a data source's dataset through a field link. Typing puts
// the dataset into edit; an edit writes its text into the field when it loses the focus (or when the
// dataset asks before a post); check boxes, radio groups and combo boxes write when chosen.
#include "platform/core/Api.h"
#include "platform/ui/Control.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vornu::ui {

// Converts an edit mask of the original ("99-9999;0;_": mask, literals stored or not, blank) to a Qt input
// mask, and takes the value to store out of a masked text.
VORNU_API QString QtInputMask(const QString& editMask);
VORNU_API QString StoredMaskValue(const QString& editMask, const QString& maskedText);

class VORNU_API TDBEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent);

    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataField(const QString& field);
    QString DataField() const { return link_.FieldName; }
    db::TField* Field() const { return link_.Field(); }

    bool ReadOnly() const { return link_.ReadOnly; }
    void SetReadOnly(bool readOnly);
    void SetCharCase(TEditCharCase c) { charCase_ = c; }
    void SetColor(const QColor& c);
    QColor Color() const;
    QString Text() const { return text(); }
    // Text typed by code, as the user would: the dataset goes into edit and the field is written on exit.
    void SetText(const QString& t);

    TFieldDataLink& DataLink() { return link_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool DoExit() override;

private:
    void ShowField();
    void WriteField();
    TFieldDataLink link_;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
    bool showing_ = false;
};

class VORNU_API TDBMemo : public TWinControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent);
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field);
    QString Text() const { return toPlainText(); }
    void SetReadOnly(bool r) { link_.ReadOnly = r; setReadOnly(r); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool DoExit() override;

private:
    TFieldDataLink link_;
    bool showing_ = false;
};

// Shows a field's display text.
class VORNU_API TDBText : public QLabel {
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent);
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field);

private:
    TFieldDataLink link_;
};

class VORNU_API TDBCheckBox : public TWinControl<QCheckBox> {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* parent);
    TDBCheckBox(const QString& caption, QWidget* parent);
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field);
    QString DataField() const { return link_.FieldName; }
    QString ValueChecked = "1";
    QString ValueUnchecked = "0";
    bool Checked() const { return isChecked(); }
    // Ticks or clears the box as the user would, writing the field.
    void SetChecked(bool checked);
    void SetReadOnly(bool r) { link_.ReadOnly = r; }

private:
    void Toggled(bool on);
    TFieldDataLink link_;
    bool showing_ = false;
};

class VORNU_API TDBRadioGroup : public TRadioGroup {
    Q_OBJECT
public:
    explicit TDBRadioGroup(QWidget* parent);
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field);
    // The value stored for each item (the item's caption when there are none).
    QStringList Values;
    // The value of the chosen item.
    QString Value() const;
    // Chooses the item as the user would, writing the field.
    void Choose(int index);

private:
    TFieldDataLink link_;
    bool showing_ = false;
};

class VORNU_API TDBComboBox : public TComboBox {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent);
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field);
    QString DataField() const { return link_.FieldName; }
    // Chooses the text as the user would, writing the field.
    void Choose(const QString& text);

protected:
    bool DoExit() override;
    void UserChanged() override;

private:
    void Write();
    TFieldDataLink link_;
    bool showing_ = false;
};

class VORNU_API TDBDateEdit : public TDBEdit {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* parent);
};

} // namespace vornu::ui
