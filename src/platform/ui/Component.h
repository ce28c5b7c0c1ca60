#pragma once
// The component model the forms rely on: the system's name is the objectName; every component carries an
// exact class-name string (a derived class gets its own, so "TSpeedButton" never matches a subclass); a tag;
// and an owner that keeps the components it owns in creation order and finds them by name.
#include "platform/core/Api.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <string>
#include <vector>

namespace vornu::ui {

// The exact class name of a component, as given by SetClassName in its constructor; a Qt object that never
// set one answers with its meta-object's name.
VORNU_API void SetClassName(QObject* component, const char* className);
VORNU_API std::string ClassName(const QObject* component);

VORNU_API void SetTag(QObject* component, long long tag);
VORNU_API long long Tag(const QObject* component);

// Components whose caption is not a plain Qt text (forms, menu items) answer through this interface.
class VORNU_API TCaptioned {
public:
    virtual ~TCaptioned() = default;
    virtual QString GetCaption() const = 0;
    virtual void SetCaptionText(const QString& caption) = 0;
};

// The caption of a form, button, label, menu item, group box or tab, whichever the component is.
VORNU_API QString Caption(const QObject* component);
VORNU_API void SetCaption(QObject* component, const QString& caption);

// Owner of components (forms, data modules, the application). Owned components are listed in creation order;
// a component freed by other means simply drops out of the list.
class VORNU_API TComponentOwner {
public:
    virtual ~TComponentOwner() = default;

    void InsertComponent(QObject* component);
    void RemoveComponent(QObject* component);
    // The live components, in creation order.
    std::vector<QObject*> Components() const;
    int ComponentCount() const { return static_cast<int>(Components().size()); }
    // By name, without regard to letter case, among the directly owned components; null when absent.
    QObject* FindComponent(const QString& name) const;
    template <class T> T* Find(const QString& name) const { return qobject_cast<T*>(FindComponent(name)); }
    template <class T> T* FindAs(const QString& name) const { return dynamic_cast<T*>(FindComponent(name)); }

private:
    std::vector<QPointer<QObject>> components_;
};

} // namespace vornu::ui
