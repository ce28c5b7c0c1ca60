/*
 * Settles the registry name of each type registration of one unit in two passes over the caller's
 * vector. The first groups the registrations whose registry name still equals their XML name and
 * renames those that must give way, building the new name from the qualified name and a suffix.
 * The second derives the external names and rejects duplicates, so it has to run after all
 * renaming. A registration that arrives with a different registry name skips the grouping but
 * still takes part in the duplicate check.
 */
#include "RegistryNames.h"

#include <map>

namespace servicegen {

namespace {

// An alias and its type have separate note sets, so a note for one does not rename the other.
bool Noted(const TypeRegistrationPlan& r, const std::string& unit)
{
    return r.alias ? r.type->secondAliasUnits.count(unit) > 0 : r.type->ownNameUnits.count(unit) > 0;
}

std::string OwnName(const TypeRegistrationPlan& r)
{
    // The alias test comes before the kind because an alias shares its type's qualified name: for
    // a record q, the alias gives q#element and the record itself q#type.
    const std::string& q = r.type->qualifiedName;
    if (r.alias)
        return q + "#element";
    switch (r.type->kind) {
    case TypeKind::Record: return q + "#type";
    case TypeKind::List: return q + "#list";
    case TypeKind::Enumeration: return q + "#enum";
    case TypeKind::Simple: return q + "#simple";
    }
    return q + "#own";
}

} // namespace

void AssignRegistryNames(const UnitDecl& unit, std::vector<TypeRegistrationPlan>& registrations)
{
    // The registrations that would go under their XML name, grouped by it, in registration order.
    std::vector<std::string> order;
    std::map<std::string, std::vector<TypeRegistrationPlan*>> byXml;
    for (auto& r : registrations) {
        if (r.registryName != r.type->xmlName)
            continue;
        auto& group = byXml[r.type->xmlName];
        // An empty group means the XML name is new; order keeps first-seen order, which the sorted
        // map would lose.
        if (group.empty())
            order.push_back(r.type->xmlName);
        group.push_back(&r);
    }
    for (const auto& xml : order) {
        auto& group = byXml[xml];
        bool besideAlias = false;
        for (const auto* r : group)
            besideAlias = besideAlias || r->alias;
        std::vector<TypeRegistrationPlan*> rest;
        const TypeRegistrationPlan* noted = nullptr;
        for (auto* r : group) {
            bool own = false;
            if (Noted(*r, unit.name)) {
                if (group.size() == 1)
                    throw DescriptionError(r->type->pos, "the type line notes a registry name of its own for " +
                                                             r->type->qualifiedName + " in unit " + unit.name +
                                                             ", but no other registration of that unit carries the XML name '" +
                                                             xml + "'");
                own = true;
                noted = r;
            } else if (group.size() > 1 && besideAlias && !r->record &&
                       (r->type->kind == TypeKind::List || r->type->kind == TypeKind::Enumeration)) {
                own = true;
            }
            if (own)
                r->registryName = OwnName(*r);
            else
                rest.push_back(r);
        }
        if (rest.empty() && noted)
            throw DescriptionError(noted->type->pos, "the notes of unit " + unit.name +
                                                         " leave no registration under the XML name '" + xml + "'");
        // Starts at 1 so the first registered keeps the XML name. Of three plain records named
        // Item, the second and third become their qualified name plus #type.
        for (std::size_t k = 1; k < rest.size(); ++k)
            rest[k]->registryName = OwnName(*rest[k]);
    }

    std::map<std::string, const TypeDecl*> taken;
    for (auto& r : registrations) {
        // An empty external name says that the registry name already is the XML name.
        r.externalName = r.registryName == r.type->xmlName ? "" : r.type->xmlName;
        auto [it, inserted] = taken.emplace(r.registryName, r.type);
        if (!inserted)
            throw DescriptionError(r.type->pos, "unit " + unit.name + " would register two types under the registry name '" +
                                                    r.registryName + "' (" + it->second->qualifiedName + " and " +
                                                    r.type->qualifiedName + ")");
    }
}

} // namespace servicegen
