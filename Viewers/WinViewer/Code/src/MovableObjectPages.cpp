/*
 * Defines the property pages for OGRE entities, lights and cameras as tables whose rows pair a
 * reader with a writer. AddProperties sends a table and the handler's current object through
 * AddObjectRows to AddRows, which fills the grid. PropertyChanged sends the same table through
 * ApplyObjectRow to ApplyRow, which writes one edited value back. The object has to be set on the
 * handler beforehand; without one both paths do nothing.
 */
#include "WinViewer/MovableObjectPages.h"

#include "PropertyTable.h"

#include <Ogre.h>

namespace Quorvel {

namespace {

// Builds or applies the page of the handler's object, seen as the type the page shows.
template <class Object>
void AddObjectRows(wxPropertyGridManager* manager, const char* category,
                   const std::vector<PropertyRow<Object>>& rows, Ogre::MovableObject* object)
{
    // Without an object not even the category is added. The cast is unchecked, so the handler must
    // hold an object of its own type; PropertyPageHandlers sees to that by choosing the handler
    // from the object's type name.
    if (object != nullptr)
        AddRows(manager, category, rows, *static_cast<Object*>(object));
}

template <class Object>
void ApplyObjectRow(const std::vector<PropertyRow<Object>>& rows, Ogre::MovableObject* object,
                    wxPropertyGridEvent& event)
{
    // The same rule holds for the cast here: Object must be the real type of the object.
    if (object != nullptr)
        ApplyRow(rows, *static_cast<Object*>(object), event);
}

// Labels and values are parallel arrays, so each label must be added together with its value. The
// static is built on the first call and keeps its address, which the entity table stores.
const PropertyChoices& BlendModeChoices()
{
    static const PropertyChoices choices = [] {
        PropertyChoices made;
        made.labels.Add("Average");
        made.values.Add(Ogre::ANIMBLEND_AVERAGE);
        made.labels.Add("Cumulative");
        made.values.Add(Ogre::ANIMBLEND_CUMULATIVE);
        return made;
    }();
    return choices;
}

const std::vector<PropertyRow<Ogre::Entity>>& EntityRows()
{
    using Entity = Ogre::Entity;
    // A label doubles as the property's name, and ApplyRow takes the first match, so labels must
    // be unique within a table.
    static const std::vector<PropertyRow<Entity>> rows = {
        {"Skeleton Animation Blending", PropertyKind::Choice,
         [](Entity& entity) {
             // An entity without a skeleton has no blend mode; the page then shows Average.
             const Ogre::SkeletonInstance* skeleton = entity.getSkeleton();
             return wxVariant(long(skeleton != nullptr ? skeleton->getBlendMode() : Ogre::ANIMBLEND_AVERAGE));
         },
         [](Entity& entity, const wxVariant& value) {
             // For such an entity an edit is ignored.
             if (Ogre::SkeletonInstance* skeleton = entity.getSkeleton())
                 skeleton->setBlendMode(static_cast<Ogre::SkeletonAnimationBlendMode>(value.GetLong()));
         },
         &BlendModeChoices()},
    };
    return rows;
}

const std::vector<PropertyRow<Ogre::Light>>& LightRows()
{
    using Light = Ogre::Light;
    // OGRE's floats are widened to double for the variant, and ToFloat narrows them again on the
    // way back.
    static const std::vector<PropertyRow<Light>> rows = {
        {"Cast Shadows", PropertyKind::Bool, [](Light& light) { return wxVariant(light.getCastShadows()); },
         [](Light& light, const wxVariant& value) { light.setCastShadows(value.GetBool()); }},
        {"On", PropertyKind::Bool, [](Light& light) { return wxVariant(light.getVisible()); },
         [](Light& light, const wxVariant& value) { light.setVisible(value.GetBool()); }},
        {"Diffuse Color", PropertyKind::Colour, [](Light& light) { return ColourVariant(light.getDiffuseColour()); },
         [](Light& light, const wxVariant& value) { light.setDiffuseColour(ToOgreColour(value)); }},
        {"Specular Color", PropertyKind::Colour, [](Light& light) { return ColourVariant(light.getSpecularColour()); },
         [](Light& light, const wxVariant& value) { light.setSpecularColour(ToOgreColour(value)); }},
        {"Power Scale", PropertyKind::Float, [](Light& light) { return wxVariant(double(light.getPowerScale())); },
         [](Light& light, const wxVariant& value) { light.setPowerScale(ToFloat(value)); }},
    };
    return rows;
}

const std::vector<PropertyRow<Ogre::Camera>>& CameraRows()
{
    using Camera = Ogre::Camera;
    // The field of view is OGRE's vertical angle, shown and entered in degrees: an entry of 45 is
    // written as Ogre::Degree(45).
    static const std::vector<PropertyRow<Camera>> rows = {
        {"Near Clip Distance", PropertyKind::Float,
         [](Camera& camera) { return wxVariant(double(camera.getNearClipDistance())); },
         [](Camera& camera, const wxVariant& value) { camera.setNearClipDistance(ToFloat(value)); }},
        {"Far Clip Distance", PropertyKind::Float,
         [](Camera& camera) { return wxVariant(double(camera.getFarClipDistance())); },
         [](Camera& camera, const wxVariant& value) { camera.setFarClipDistance(ToFloat(value)); }},
        {"Field of View", PropertyKind::Float,
         [](Camera& camera) { return wxVariant(double(camera.getFOVy().valueDegrees())); },
         [](Camera& camera, const wxVariant& value) { camera.setFOVy(Ogre::Degree(ToFloat(value))); }},
    };
    return rows;
}

}  // namespace

void EntityDataHandler::AddProperties(wxPropertyGridManager* manager)
{
    AddObjectRows(manager, "Entity Settings", EntityRows(), GetObject());
}

// The grid already holds the new value, so only the object is updated. An event for a property
// outside this table, such as "Diffuse Color", matches no row and changes nothing.
void EntityDataHandler::PropertyChanged(wxPropertyGridManager*, wxPropertyGridEvent& event)
{
    ApplyObjectRow(EntityRows(), GetObject(), event);
}

void LightDataHandler::AddProperties(wxPropertyGridManager* manager)
{
    AddObjectRows(manager, "Light Settings", LightRows(), GetObject());
}

void LightDataHandler::PropertyChanged(wxPropertyGridManager*, wxPropertyGridEvent& event)
{
    ApplyObjectRow(LightRows(), GetObject(), event);
}

void CameraDataHandler::AddProperties(wxPropertyGridManager* manager)
{
    AddObjectRows(manager, "Camera Settings", CameraRows(), GetObject());
}

void CameraDataHandler::PropertyChanged(wxPropertyGridManager*, wxPropertyGridEvent& event)
{
    ApplyObjectRow(CameraRows(), GetObject(), event);
}

}  // namespace Quorvel
