/*
 * Keeps a class name and a tag on Qt objects as dynamic properties, reads and writes captions
 * whatever kind of component holds them, and implements the owner's component list. Caption and
 * SetCaption try the same kinds in the same order, so a caption is read back from the place it was
 * set. The owner's list holds guarded pointers and does not delete the objects: one deleted
 * elsewhere turns null in the list, and the lookups pass over it.
 */
#include "platform/ui/Component.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace vornu::ui {

namespace {
constexpr const char* kClassName = "vornuClassName";
constexpr const char* kTag = "vornuTag";
} // namespace

void SetClassName(QObject* component, const char* className) {
    component->setProperty(kClassName, QByteArray(className));
}

// Null gives an empty string. Constructors run from base to derived and a later SetClassName
// replaces the earlier name, so the most derived one stays: a TDBDateEdit is first "TDBEdit", then
// "TcxDBDateEdit".
std::string ClassName(const QObject* component) {
    if (!component) return {};
    const QVariant v = component->property(kClassName);
    if (v.isValid()) return v.toByteArray().toStdString();
    return component->metaObject()->className();
}

void SetTag(QObject* component, long long tag) { component->setProperty(kTag, QVariant::fromValue(tag)); }

long long Tag(const QObject* component) {
    const QVariant v = component->property(kTag);
    return v.isValid() ? v.toLongLong() : 0;
}

QString Caption(const QObject* component) {
    // TCaptioned is not a QObject, so it needs a dynamic_cast. It is tried first so that a
    // component with its own caption rule is not handled as a plain widget or action.
    if (auto* c = dynamic_cast<const TCaptioned*>(component)) return c->GetCaption();
    if (auto* b = qobject_cast<const QAbstractButton*>(component)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(component)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(component)) return g->title();
    if (auto* a = qobject_cast<const QAction*>(component)) return a->text();
    if (auto* w = qobject_cast<const QWidget*>(component)) {
        // A tab page's caption is its tab's text.
        if (auto* tabs = w->parentWidget() ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()) : nullptr) {
            // QTabWidget keeps its pages in an inner stacked widget, so it is the page's
            // grandparent. A widget at that depth that is no page gives -1 and uses its window
            // title.
            const int i = tabs->indexOf(const_cast<QWidget*>(w));
            if (i >= 0) return tabs->tabText(i);
        }
        return w->windowTitle();
    }
    return {};
}

void SetCaption(QObject* component, const QString& caption) {
    if (auto* c = dynamic_cast<TCaptioned*>(component)) { c->SetCaptionText(caption); return; }
    if (auto* b = qobject_cast<QAbstractButton*>(component)) { b->setText(caption); return; }
    if (auto* l = qobject_cast<QLabel*>(component)) { l->setText(caption); return; }
    if (auto* g = qobject_cast<QGroupBox*>(component)) { g->setTitle(caption); return; }
    if (auto* a = qobject_cast<QAction*>(component)) { a->setText(caption); return; }
    if (auto* w = qobject_cast<QWidget*>(component)) {
        if (auto* tabs = w->parentWidget() ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()) : nullptr) {
            const int i = tabs->indexOf(w);
            if (i >= 0) { tabs->setTabText(i, caption); return; }
        }
        w->setWindowTitle(caption);
    }
}

void TComponentOwner::InsertComponent(QObject* component) {
    if (!component) return;
    // A second insertion changes nothing, so the component keeps its first position.
    for (const auto& p : components_)
        if (p == component) return;
    components_.emplace_back(component);
}

void TComponentOwner::RemoveComponent(QObject* component) {
    // Entries whose object is already gone are dropped in the same pass.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [&](const QPointer<QObject>& p) { return p.isNull() || p == component; }),
                      components_.end());
}

std::vector<QObject*> TComponentOwner::Components() const {
    std::vector<QObject*> out;
    out.reserve(components_.size());
    for (const auto& p : components_)
        if (p) out.push_back(p.data());
    return out;
}

QObject* TComponentOwner::FindComponent(const QString& name) const {
    // Unnamed components have an empty objectName, so an empty name would match the first of them.
    if (name.isEmpty()) return nullptr;
    for (const auto& p : components_)
        if (p && p->objectName().compare(name, Qt::CaseInsensitive) == 0) return p.data();
    return nullptr;
}

} // namespace vornu::ui
