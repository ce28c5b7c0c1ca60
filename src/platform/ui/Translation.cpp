/*
 * Keeps form captions in step with the active language and holds a separate table of grid texts
 * read from a file. A translator links itself to a dispatcher; when the dispatcher's language
 * changes, each linked translator looks up its keys among the owner's components and writes their
 * captions. Translators and dispatchers refer to each other through guarded pointers, so either
 * may be destroyed first. The grid table does not follow the dispatcher: its index and active flag
 * are set on their own.
 */
#include "platform/ui/Translation.h"

#include "platform/core/Utf8.h"
#include "platform/ui/Component.h"
#include "platform/ui/Form.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace vornu::ui {

namespace {
// Not owned here. The dispatcher's destructor resets it, so later callers find null and not a dead
// object.
TsiLangDispatcher* g_default = nullptr;
}

TsiLangDispatcher::TsiLangDispatcher(QObject* parent) : QObject(parent) { SetClassName(this, "TsiLangDispatcher"); }

TsiLangDispatcher::~TsiLangDispatcher() {
    if (g_default == this) g_default = nullptr;
}

QString TsiLangDispatcher::LanguageName(int language) {
    switch (language) {
    case 1: return QStringLiteral("Portuguese");
    case 2: return QStringLiteral("Spanish");
    case 3: return QStringLiteral("English");
    default: return {};
    }
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    // The language is stored first because Apply reads it back through the dispatcher. The loop
    // walks a copy of the list, so a translator linked or unlinked meanwhile cannot upset the
    // iteration, and the null check passes over those destroyed.
    active_ = language;
    auto linked = linked_;
    for (auto& t : linked)
        if (t) t->Apply();
}

TsiLangDispatcher* TsiLangDispatcher::Default() { return g_default; }
void TsiLangDispatcher::SetDefault(TsiLangDispatcher* dispatcher) { g_default = dispatcher; }

void TsiLangDispatcher::Link(TsiLang* translator) {
    // Removing first keeps a translator from being listed twice, and also clears out entries whose
    // translator is gone.
    Unlink(translator);
    linked_.emplace_back(translator);
}

void TsiLangDispatcher::Unlink(TsiLang* translator) {
    linked_.erase(std::remove_if(linked_.begin(), linked_.end(),
                                 [&](const QPointer<TsiLang>& p) { return p.isNull() || p == translator; }),
                  linked_.end());
}

int ActiveLanguage() { return g_default ? g_default->ActiveLanguage() : 1; }

TsiLang::TsiLang(QObject* ownerForm) : QObject(ownerForm) {
    SetClassName(this, "TsiLang");
    SetDispatcher(TsiLangDispatcher::Default());
}

TsiLang::~TsiLang() {
    if (dispatcher_) dispatcher_->Unlink(this);
}

void TsiLang::SetDispatcher(TsiLangDispatcher* dispatcher) {
    // The old dispatcher must let go first, or it would go on applying its language here. Passing
    // null is allowed and leaves the translator in language 1. Changing the dispatcher does not
    // rewrite captions; that takes a call to Apply.
    if (dispatcher_) dispatcher_->Unlink(this);
    dispatcher_ = dispatcher;
    if (dispatcher_) dispatcher_->Link(this);
}

void TsiLang::Add(const QString& key, const QString& portuguese, const QString& spanish, const QString& english) {
    texts_[key] = {portuguese, spanish, english};
}

int TsiLang::Language() const { return dispatcher_ ? dispatcher_->ActiveLanguage() : 1; }

QString TsiLang::GetTextIn(const QString& key, int language) const {
    const auto it = texts_.find(key);
    if (it == texts_.end()) return key;
    // Languages count from 1 and the array from 0. With the texts "Sim", "" and "Yes", language 3
    // gives "Yes", while 2 (empty) and 7 (out of range) both give "Sim".
    if (language >= 1 && language <= 3 && !it->second[language - 1].isEmpty()) return it->second[language - 1];
    return it->second[0];
}

QString TsiLang::GetText(const QString& key) const { return GetTextIn(key, Language()); }

void TsiLang::Apply() {
    auto* owner = dynamic_cast<TComponentOwner*>(parent());
    if (!owner) return;
    const int lang = Language();
    for (const auto& [key, texts] : texts_) {
        QObject* target = owner->FindComponent(key);
        // The owner's own name also works as a key, in any letter case, so the form's title can be
        // translated. Keys that match no component, such as string constants, are skipped.
        if (!target && parent()->objectName().compare(key, Qt::CaseInsensitive) == 0) target = parent();
        if (!target) continue;
        const QString text = GetTextIn(key, lang);
        // An empty text leaves the existing caption in place.
        if (!text.isEmpty()) SetCaption(target, text);
    }
}

TGridLocalizer& TGridLocalizer::Instance() {
    static TGridLocalizer localizer;
    return localizer;
}

void TGridLocalizer::Clear() {
    sections_.clear();
    index_ = 0;
    active_ = false;
}

bool TGridLocalizer::LoadFromFile(const QString& path) {
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    // The file comes from Windows desktops: UTF-8 when it decodes as such, Windows-1252 otherwise.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromStdString(utf8::FromCp1252(std::string_view(bytes.constData(), bytes.size())));
    // Parsed into a local list and moved in at the end, so a file that cannot be opened leaves the
    // old texts untouched. The active flag and the index are not changed by loading.
    decltype(sections_) sections;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.emplace_back(line.mid(1, line.size() - 2), std::map<QString, QString>{});
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Skips lines without "=", lines with nothing before it, and anything ahead of the first
        // section, which has no language to belong to.
        if (eq <= 0 || sections.empty()) continue;
        // Only the first "=" divides the line, and blanks after it stay in the value: "a = b=c"
        // stores " b=c" under "a". A repeated key keeps its last value.
        sections.back().second[line.left(eq).trimmed()] = line.mid(eq + 1);
    }
    sections_ = std::move(sections);
    return true;
}

QString TGridLocalizer::Text(const QString& key, const QString& fallback) const {
    if (!active_ || sections_.empty()) return fallback;
    // A negative index counts as 0. With two sections, index 2 is past the end and gives the
    // fallback, whereas a single section serves any index.
    const std::size_t i = sections_.size() == 1 ? 0 : static_cast<std::size_t>(std::max(0, index_));
    if (i >= sections_.size()) return fallback;
    const auto& m = sections_[i].second;
    const auto it = m.find(key);
    return it == m.end() ? fallback : it->second;
}

} // namespace vornu::ui
