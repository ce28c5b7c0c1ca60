/*
 * Turns the generated list of path and text pairs into the ordered script list the installer works
 * through. Each path is checked and split by ParseSchemaScriptPath, then the list is sorted by
 * schema and version and searched for duplicates. A badly named or doubled script therefore raises
 * before a single script is handed out.
 */
#include "server/SchemaScripts.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "platform/db/Session.h"

#include <algorithm>
#include <utility>

namespace vornu::server {

// Defined in the file the build generates from server/schema.
const std::vector<std::pair<std::string, std::string>>& RawEmbeddedSchemaScripts();

namespace {
// Expects the schema in upper case, as only the listed names are converted. The list's size, one
// past the last index, means unknown.
std::size_t SchemaOrder(const std::string& schema) {
    const auto& names = db::SchemaNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (utf8::UpperAscii(names[i]) == schema) return i;
    }
    return names.size();
}
} // namespace

SchemaScript ParseSchemaScriptPath(const std::string& relativePath) {
    auto bad = [&](const std::string& why) -> GeneralError {
        return GeneralError("Schema script not named <SCHEMA>/NNN_<name>.sql (" + why + "): " +
                            relativePath);
    };
    std::size_t slash = relativePath.find('/');
    // Exactly one slash is allowed: "VORNU/001_base.sql" passes, while a bare file name or a
    // deeper folder is refused.
    if (slash == std::string::npos || relativePath.find('/', slash + 1) != std::string::npos) throw bad("folder");
    SchemaScript script;
    script.schema = relativePath.substr(0, slash);
    script.name = relativePath.substr(slash + 1);
    if (script.schema != utf8::UpperAscii(script.schema) || SchemaOrder(script.schema) == db::SchemaNames().size()) {
        throw bad("unknown schema");
    }
    const std::string& n = script.name;
    // The shortest name is nine characters, as in "001_a.sql". The length is tested first, so the
    // reads at fixed positions that follow stay inside the string.
    if (n.size() < 9 || n.compare(n.size() - 4, 4, ".sql") != 0 || n[3] != '_') throw bad("name");
    for (int i = 0; i < 3; ++i) {
        if (n[i] < '0' || n[i] > '9') throw bad("version");
    }
    // The three characters are known to be digits, so the conversion cannot fail and the version
    // lies between 0 and 999.
    script.version = std::stoi(n.substr(0, 3));
    if (script.version == 0) throw bad("version 000");
    return script;
}

const std::vector<SchemaScript>& EmbeddedSchemaScripts() {
    // Built on the first call and kept. If building raises, the static stays uninitialised and the
    // next call tries again.
    static const std::vector<SchemaScript> scripts = [] {
        std::vector<SchemaScript> out;
        for (const auto& [path, text] : RawEmbeddedSchemaScripts()) {
            SchemaScript script = ParseSchemaScriptPath(path);
            script.text = text;
            out.push_back(std::move(script));
        }
        std::stable_sort(out.begin(), out.end(), [](const SchemaScript& a, const SchemaScript& b) {
            std::size_t oa = SchemaOrder(a.schema), ob = SchemaOrder(b.schema);
            if (oa != ob) return oa < ob;
            return a.version < b.version;
        });
        // After the sort two scripts with the same schema and version are neighbours, so comparing
        // each with the one before finds every clash.
        for (std::size_t i = 1; i < out.size(); ++i) {
            if (out[i].schema == out[i - 1].schema && out[i].version == out[i - 1].version) {
                throw GeneralError("Two scripts with the same version: " + out[i].schema + "/" + out[i - 1].name +
                                   " and " + out[i].name);
            }
        }
        return out;
    }();
    return scripts;
}

} // namespace vornu::server
