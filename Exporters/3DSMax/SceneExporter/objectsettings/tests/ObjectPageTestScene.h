#pragma once

#include "MaxSdk/INode.h"
#include "MaxSdk/Mesh.h"
#include "MaxSdk/Mtl.h"
#include "SettingsFixture.h"
#include "dialogs/SettingsPage.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include <wx/dialog.h>

#include <memory>

namespace QuorvelTest {

// A host scene with the settings classes known and a dialog to hold the pages, as the object
// settings dialog holds them.
class ObjectPageTestScene : public SettingsFixture {
public:
    ObjectPageTestScene() : dialog(new wxDialog(nullptr, wxID_ANY, "Object Settings")) {}
    ~ObjectPageTestScene() { dialog->Destroy(); }

    Quorvel::QuorvelObjectSettingsAccessor SettingsOf(INode* node)
    {
        return Quorvel::QuorvelSceneSettingsAccessor(true).GetObjectSettings(Quorvel::ObjectAccessor(node), true);
    }

    // A grid mesh whose texture channels are the given ones (channel 0 is the vertex colours), each
    // with one map vertex per mesh vertex.
    static Mesh MeshWithChannels(std::initializer_list<int> channels, int quads = 1)
    {
        Mesh mesh = GridMesh(quads);
        for (int channel : channels) {
            mesh.setMapSupport(channel);
            MeshMap& map = mesh.Map(channel);
            map.tv.assign(mesh.verts.begin(), mesh.verts.end());
            map.tf.clear();
            for (const Face& face : mesh.faces)
                map.tf.emplace_back(face.v[0], face.v[1], face.v[2]);
        }
        return mesh;
    }

    // A multi-material of the named slots; a null name leaves the slot empty, "" names no one.
    static MultiMtl* MultiMaterial(std::initializer_list<const char*> slots)
    {
        MultiMtl* multi = NewDefaultMultiMtl();
        multi->SetNumSubMtls(static_cast<int>(slots.size()));
        int slot = 0;
        for (const char* name : slots) {
            if (name)
                multi->SetSubMtl(slot, new StandInMtl(name));
            ++slot;
        }
        return multi;
    }

    wxDialog* dialog;
};

}  // namespace QuorvelTest
