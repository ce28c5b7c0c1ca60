#pragma once
// TNumEdit: a single-line edit for numbers. It takes only digits, one decimal separator and a sign, keeps at
// most Decimals digits after the separator, shows its value with thousands separators while it does not
// have the focus, and can refuse to lose the focus while its value is outside MinValue..MaxValue (both 0:
// no range). Forms and print routines read and write the number through Value.
#include "framework/NumEditModel.h"
#include "platform/ui/Control.h"

#include <QLineEdit>
#include <cstdint>

namespace vornu::framework {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TNumEdit : public ui::TWinControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent);

    double Value() const;
    void SetValue(double value);
    std::uint8_t Decimals() const { return model_.decimals; }
    void SetDecimals(std::uint8_t decimals);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    // The same from Qt's horizontal alignment flags.
    void SetAlignment(Qt::Alignment alignment);
    bool ShowSeparator() const { return showSeparator_; }
    void SetShowSeparator(bool show);
    double MinValue = 0;
    double MaxValue = 0;
    // Called instead of the beep when the value is out of range as the focus leaves.
    ui::TNotifyEvent OnOutOfRange;

    // The range check of the focus leaving: false (after the beep or OnOutOfRange, with the whole text
    // selected) keeps the focus in the control.
    bool ValorNaFaixa();
    // The text painted while the control does not have the focus.
    QString DisplayText() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool DoExit() override;

private:
    void Load() const;
    void Store();

    mutable NumEditModel model_;
    TAlignment alignment_ = TAlignment::taRightJustify;
    bool showSeparator_ = true;
    bool selectOnPress_ = false;
};

} // namespace vornu::framework
