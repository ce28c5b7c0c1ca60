#pragma once
// Translation of form texts among the library's languages: 1 Portuguese, 2 Spanish, 3 English. One
// dispatcher holds the active language; translator components on forms link to it and translate captions
// by component name and string constants (IDS_0, IDS_1, ...), falling back to Portuguese where a language
// has no text. A form created later takes the active language when it is created.
#include "platform/core/Api.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <map>
#include <vector>

namespace vornu::ui {

class TsiLang;

class VORNU_API TsiLangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject* parent = nullptr);
    ~TsiLangDispatcher() override;

    static constexpr int LanguageCount = 3;
    static QString LanguageName(int language);   // "Portuguese", "Spanish", "English"

    int ActiveLanguage() const { return active_; }
    // Passes the language to every linked translator. A number outside 1 to 3 is kept as given; the
    // translators then show Portuguese.
    void SetActiveLanguage(int language);

    // The library's dispatcher, which the base forms' translators link to; set by whoever creates it.
    static TsiLangDispatcher* Default();
    static void SetDefault(TsiLangDispatcher* dispatcher);

    void Link(TsiLang* translator);
    void Unlink(TsiLang* translator);

private:
    int active_ = 1;
    std::vector<QPointer<TsiLang>> linked_;
};

// The active language of the library's dispatcher (1 when there is none).
VORNU_API int ActiveLanguage();

class VORNU_API TsiLang : public QObject {
    Q_OBJECT
public:
    // Owned by a form; links to the default dispatcher when there is one.
    explicit TsiLang(QObject* ownerForm);
    ~TsiLang() override;

    void SetDispatcher(TsiLangDispatcher* dispatcher);
    TsiLangDispatcher* Dispatcher() const { return dispatcher_; }

    // A caption for the component of that name (or a string constant such as IDS_0), per language; an empty
    // text means "no translation" (Portuguese serves).
    void Add(const QString& key, const QString& portuguese, const QString& spanish = {}, const QString& english = {});

    int Language() const;
    // The text of a key in the active language, Portuguese when that language has none, the key itself
    // when the key is unknown.
    QString GetText(const QString& key) const;
    QString GetTextIn(const QString& key, int language) const;

    // Writes the captions of the owner's components in the active language.
    void Apply();

private:
    std::map<QString, std::array<QString, 3>> texts_;
    QPointer<TsiLangDispatcher> dispatcher_;
};

// The grid texts' translation ("traducaodevexpress.ini"): sections are languages in file order, each with
// key=value lines. Grids ask it for their own user texts; it is inactive until a file is loaded.
class VORNU_API TGridLocalizer {
public:
    static TGridLocalizer& Instance();
    // Loads the file; false when it does not exist or cannot be read (the localizer then stays as it was).
    bool LoadFromFile(const QString& path);
    int LanguageCount() const { return static_cast<int>(sections_.size()); }
    // Counted from 0; with one language in the file, any index selects it.
    void SetLanguageIndex(int index) { index_ = index; }
    void SetActive(bool active) { active_ = active; }
    bool Active() const { return active_; }
    QString Text(const QString& key, const QString& fallback) const;
    void Clear();

private:
    std::vector<std::pair<QString, std::map<QString, QString>>> sections_;
    int index_ = 0;
    bool active_ = false;
};

} // namespace vornu::ui
