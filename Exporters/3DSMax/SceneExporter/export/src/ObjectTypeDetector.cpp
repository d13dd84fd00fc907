/*
 * Chooses the export type of a scene node by gathering candidates and picking one. A type named in
 * the settings is preferred; otherwise the registered types vote through their Detect methods, and
 * list order settles ties. The winner must be picked before the candidates are sorted for display,
 * because the sort destroys that order.
 */
#include "export/ObjectTypeDetector.h"

#include <algorithm>
#include <cstring>

#include "MaxSdk/INode.h"
#include "MaxSdk/Object.h"
#include "export/DetectableObjectType.h"

namespace Quorvel {

void ObjectTypeDetectionContext::AddCandidate(const DetectableObjectType* type, bool preferred)
{
    // Exclusion is tested on the type as offered, before substitution.
    if (excludedTypes.count(type))
        return;
    auto substitute = typeSubstitutions.find(type);
    if (substitute != typeSubstitutions.end())
        type = substitute->second;
    auto existing = std::find_if(candidates.begin(), candidates.end(),
                                 [type](const ObjectTypeCandidate& candidate) { return candidate.type == type; });
    // A type offered twice stays one entry at its first position, and a later preferred offer
    // upgrades it.
    if (existing != candidates.end())
        existing->preferred = existing->preferred || preferred;
    else
        candidates.push_back({type, preferred});
}

void ObjectTypeDetector::PrepareContext(ObjectTypeDetectionContext& context)
{
    INode* node = context.node.node;
    // The root and a missing node give a null object, which the Detect helpers test for.
    context.evaluatedObject = node && !node->IsRootNode() ? node->EvalWorldState(0).obj : nullptr;
}

const DetectableObjectType* ObjectTypeDetector::DetectObjectType(ObjectAccessor node, bool ignoreTypeSetting,
                                                                 QuorvelObjectSettingsAccessor settings)
{
    ObjectTypeDetectionContext context;
    context.node = node;
    if (!ignoreTypeSetting && settings.object)
        context.typeName = settings.GetType();
    context.excludedTypes = excludedTypes;
    context.typeSubstitutions = typeSubstitutions;
    PrepareContext(context);

    const std::vector<DetectableObjectType*>& types = DetectableObjectType::GetRegisteredTypes();
    auto named = [&context](const DetectableObjectType* type) {
        return context.typeName.IsSameAs(wxString::FromUTF8(type->GetDescriptor().GetName()), false);
    };
    // Explicit-only types enter first, so one that Detect later marks as preferred comes ahead of
    // the detected types.
    for (const DetectableObjectType* type : types) {
        if (type->GetDescriptor().IsExplicitOnly())
            context.AddCandidate(type, named(type));
    }
    if (!context.typeName.empty()) {
        auto namedType = std::find_if(types.begin(), types.end(), named);
        if (namedType != types.end())
            context.AddCandidate(*namedType, true);
    }
    for (const DetectableObjectType* type : types)
        type->Detect(context);

    candidates = context.candidates;
    auto first = [this](auto accept) -> const DetectableObjectType* {
        auto found = std::find_if(candidates.begin(), candidates.end(), accept);
        return found == candidates.end() ? nullptr : found->type;
    };
    auto usable = [this](const ObjectTypeCandidate& candidate, bool explicitOnly) {
        return candidate.type->GetDescriptor().IsExplicitOnly() == explicitOnly && !excludedTypes.count(candidate.type);
    };
    // Without preference, ordinary types go before explicit-only ones. An unnamed node that no
    // type detects thus gets the first explicit-only type that isn't excluded.
    const DetectableObjectType* winner = first([](const ObjectTypeCandidate& c) { return c.preferred; });
    if (!winner)
        winner = first([&](const ObjectTypeCandidate& c) { return usable(c, false); });
    if (!winner)
        winner = first([&](const ObjectTypeCandidate& c) { return usable(c, true); });
    if (!winner && !candidates.empty())
        winner = candidates.front().type;

    std::stable_sort(candidates.begin(), candidates.end(), [](const ObjectTypeCandidate& a, const ObjectTypeCandidate& b) {
        return std::strcmp(a.type->GetDescriptor().GetDisplayName(), b.type->GetDescriptor().GetDisplayName()) < 0;
    });
    detectedType = winner;
    return winner;
}

}  // namespace Quorvel
