/*
 * Builds containers on Qt widgets and decides which changes reach the event handlers. Panels
 * create their layout on first use, and the tool bar adds its controls through it. The radio group
 * routes button toggles through one lambda, where flags hold back those caused by rebuilding or by
 * showing a field. The page control likewise mutes OnChange while code picks the page.
 */
#include "platform/ui/ExtCtrls.h"

#include "platform/core/Exceptions.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QRadioButton>
#include <QTabBar>

namespace vornu::ui {

TPanel::TPanel(QWidget* parent) : QFrame(parent) { SetClassName(this, "TPanel"); }

void TPanel::SetColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
    // Without this a child widget would not paint its palette's window colour.
    setAutoFillBackground(true);
}

QColor TPanel::Color() const { return palette().color(QPalette::Window); }

QBoxLayout* TPanel::Row() {
    // An existing box layout is returned whatever its direction, so the first of Row and Column to
    // be called settles it.
    if (auto* l = qobject_cast<QBoxLayout*>(layout())) return l;
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    return l;
}

QBoxLayout* TPanel::Column() {
    if (auto* l = qobject_cast<QBoxLayout*>(layout())) return l;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    return l;
}

TToolBar::TToolBar(QWidget* parent) : TPanel(parent) {
    SetClassName(this, "TToolBar");
    SetColor(Qt::white);
    setFixedHeight(37);
    Row()->addStretch();
}

void TToolBar::AddControl(QWidget* w) {
    auto* l = Row();
    w->setParent(this);
    // The last item is the stretch added by the constructor; inserting before it keeps the
    // controls packed to the left.
    l->insertWidget(l->count() - 1, w);
    w->show();
}

void TToolBar::AddSeparator() {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    AddControl(line);
}

TBevel::TBevel(QWidget* parent) : QFrame(parent) {
    SetClassName(this, "TBevel");
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

TImage::TImage(QWidget* parent) : QLabel(parent) { SetClassName(this, "TImage"); }

TRadioGroup::TRadioGroup(QWidget* parent) : TWinControl<QFrame>(parent) {
    SetClassName(this, "TRadioGroup");
    setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    caption_ = new QLabel(this);
    outer->addWidget(caption_);
    box_ = new QWidget(this);
    grid_ = new QGridLayout(box_);
    grid_->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box_);
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        // Changing the choice toggles two buttons, the old one off and the new one on. Reacting to
        // the second alone gives one click per change, and clearing the group gives none.
        if (!on || rebuilding_) return;
        if (silent_) return;
        if (Choosing) Guard(this, [&] { Choosing(); });
        Fire(OnClick, this);
    });
}

void TRadioGroup::SetCaption(const QString& c) { caption_->setText(c); }
QString TRadioGroup::Caption() const { return caption_->text(); }

void TRadioGroup::SetItems(const QStringList& items) {
    items_ = items;
    Rebuild();
}

void TRadioGroup::SetColumns(int columns) {
    columns_ = std::max(1, columns);
    Rebuild();
}

void TRadioGroup::Rebuild() {
    // Read before the buttons are deleted, since the choice lives in the button group.
    const int keep = ItemIndex();
    rebuilding_ = true;
    for (QAbstractButton* b : group_.buttons()) {
        group_.removeButton(b);
        delete b;
    }
    const int n = static_cast<int>(items_.size());
    // Rounded up: 5 items in 2 columns need 3 rows, so item 3 lands in row 0 of column 1.
    const int rows = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(items_[i], box_);
        group_.addButton(b, i);
        // Items fill the first column top to bottom, then the next, as on the original platform.
        grid_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    // Restored while rebuilding_ is still set, so keeping the old choice runs no click handler. An
    // index beyond the new list is dropped and nothing is chosen.
    if (keep >= 0 && keep < n) SetItemIndex(keep);
    rebuilding_ = false;
}

int TRadioGroup::ItemIndex() const { return group_.checkedId(); }

void TRadioGroup::SetItemIndex(int i) {
    // Choosing an item from code runs the click handler too, as on the original platform.
    byCode_ = true;
    if (i < 0 || i >= static_cast<int>(items_.size())) {
        // An exclusive group refuses to uncheck its chosen button, so exclusivity is lifted while
        // clearing.
        group_.setExclusive(false);
        for (QAbstractButton* b : group_.buttons()) b->setChecked(false);
        group_.setExclusive(true);
    } else if (QAbstractButton* b = group_.button(i)) {
        // Checking the button that is already checked toggles nothing, so no handler runs.
        b->setChecked(true);
    }
    byCode_ = false;
}

QAbstractButton* TRadioGroup::Button(int i) const { return group_.button(i); }

TTabSheet::TTabSheet(const QString& caption, TPageControl* pages) : QWidget(pages), pages_(pages) {
    // The other constructor casts its parent and passes null for anything but a page control,
    // which ends here too.
    if (!pages_) throw GeneralError("A tab sheet belongs in a page control");
    SetClassName(this, "TTabSheet");
    pages->addTab(this, caption);
}

TTabSheet::TTabSheet(const QString& caption, QWidget* pages) : TTabSheet(caption, qobject_cast<TPageControl*>(pages)) {}

// Looked up afresh on each call, so it stays right when pages are inserted or moved.
int TTabSheet::PageIndex() const { return pages_->indexOf(const_cast<TTabSheet*>(this)); }
bool TTabSheet::TabVisible() const { return pages_->isTabVisible(PageIndex()); }
void TTabSheet::SetTabVisible(bool v) { pages_->setTabVisible(PageIndex(), v); }

TPageControl::TPageControl(QWidget* parent) : TWinControl<QTabWidget>(parent) {
    SetClassName(this, "TPageControl");
    connect(this, &QTabWidget::currentChanged, this, [this](int) {
        if (!changing_) Fire(OnChange, this);
    });
}

// Null when the index is out of range or the page is not a TTabSheet.
TTabSheet* TPageControl::Pages(int i) const { return qobject_cast<TTabSheet*>(widget(i)); }
TTabSheet* TPageControl::ActivePage() const { return qobject_cast<TTabSheet*>(currentWidget()); }

void TPageControl::SetActivePage(TTabSheet* page) {
    // Choosing the page from code is not a change by the user: the change handler does not run.
    changing_ = true;
    setCurrentWidget(page);
    changing_ = false;
}

void TPageControl::SetActivePageIndex(int i) {
    changing_ = true;
    setCurrentIndex(i);
    changing_ = false;
}

void TPageControl::SetTabsVisible(bool v) { tabBar()->setVisible(v); }

void MoveToParent(QWidget* control, QWidget* newParent) {
    // Taken out of the old layout first, so that layout stops managing its geometry.
    if (QWidget* old = control->parentWidget())
        if (old->layout()) old->layout()->removeWidget(control);
    control->setParent(newParent);
    // Without a layout the control is sized once to the parent's current area and does not follow
    // later resizing.
    if (auto* l = newParent->layout()) l->addWidget(control);
    else control->setGeometry(newParent->rect());
    // Changing the parent hides a widget, so it has to be shown again.
    control->show();
}

} // namespace vornu::ui
