#pragma once
// Containers and grouped controls: panels, tool bars, bevels, images, radio groups, page controls.
#include "platform/core/Api.h"
#include "platform/ui/Control.h"
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <functional>
#include <vector>

class QBoxLayout;
class QGridLayout;

namespace vornu::ui {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class VORNU_API TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);
    void SetColor(const QColor& c);
    QColor Color() const;
    // Lays the panel's children out in a row (tool bars) or a column; controls added later join the end.
    QBoxLayout* Row();
    QBoxLayout* Column();
};

// The tool bar of a form: a white strip of flat buttons.
class VORNU_API TToolBar : public TPanel {
    Q_OBJECT
public:
    explicit TToolBar(QWidget* parent);
    void AddControl(QWidget* w);
    void AddSeparator();
};

class VORNU_API TBevel : public QFrame {
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent);
};

class VORNU_API TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);
    void SetPicture(const QPixmap& p) { setPixmap(p); }
    bool Empty() const { return pixmap().isNull(); }
};

// A group of radio buttons laid out in columns; ItemIndex is the chosen one (-1 for none).
class VORNU_API TRadioGroup : public TWinControl<QFrame> {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent);
    void SetCaption(const QString& c);
    QString Caption() const;
    void SetItems(const QStringList& items);
    QStringList Items() const { return items_; }
    void SetColumns(int columns);
    int Columns() const { return columns_; }
    int ItemIndex() const;
    // Runs OnClick when the item changes, as a click does.
    void SetItemIndex(int i);
    QAbstractButton* Button(int i) const;
    // Whether the change being handled came from code rather than from the user.
    bool ChangingByCode() const { return byCode_; }

protected:
    // What a data-aware group does with a choice before the click handler runs.
    std::function<void()> Choosing;
    // Set while a data-aware group shows its field: that is no choice and runs no handler.
    bool silent_ = false;

private:
    void Rebuild();
    QLabel* caption_;
    QWidget* box_;
    QGridLayout* grid_;
    QButtonGroup group_;
    QStringList items_;
    int columns_ = 1;
    bool rebuilding_ = false;
    bool byCode_ = false;
};

class TPageControl;

class VORNU_API TTabSheet : public QWidget {
    Q_OBJECT
public:
    // Added to the page control as its last page.
    TTabSheet(const QString& caption, TPageControl* pages);
    // The same through a form's Make (the parent must be a page control).
    TTabSheet(const QString& caption, QWidget* pages);
    TPageControl* PageControl() const { return pages_; }
    int PageIndex() const;
    bool TabVisible() const;
    void SetTabVisible(bool v);

private:
    TPageControl* pages_;
};

class VORNU_API TPageControl : public TWinControl<QTabWidget> {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent);
    int PageCount() const { return count(); }
    TTabSheet* Pages(int i) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int i);
    // Hides the tab strip, leaving the active page (the original's "tabs that can be hidden").
    void SetTabsVisible(bool v);

private:
    bool changing_ = false;
};

// Moves a control to another parent at run time, filling it when the new parent lays its children out.
VORNU_API void MoveToParent(QWidget* control, QWidget* newParent);

} // namespace vornu::ui
