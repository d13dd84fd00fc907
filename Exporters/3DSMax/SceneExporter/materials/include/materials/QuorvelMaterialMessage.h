#pragma once

class Mtl;

namespace Quorvel {

class QuorvelMaterial;
class QuorvelTechnique;
class QuorvelPass;
class QuorvelTextureUnit;
class QuorvelRenderTexture;

// One change of a plug-in material tree on its way to the live views. The sender fills its own level;
// each container above fills its level while the message climbs; the material delivers it. Levels
// are the tree's objects; the settings model wraps each in its accessor. A message lives on the
// sender's stack for one delivery: listeners must not keep it.
struct QuorvelMaterialMessage {
    enum Kind { WholeObject = 0, ParameterChanged = 1, TabInserted = 2, TabEdited = 3 };

    int kind = WholeObject;
    // The change code of the changed parameter (-1 for one without); 0 for whole objects.
    int attribute = 0;
    int tabIndex = -1;
    // Null in every message the classes send; a connector that rebinds copies it.
    struct {
        Mtl* parent = nullptr;
        Mtl* material = nullptr;
    } materialReference;
    QuorvelMaterial* material = nullptr;
    QuorvelTechnique* technique = nullptr;
    float techniqueLodDistance = 0.0f;
    QuorvelPass* pass = nullptr;
    QuorvelTextureUnit* textureUnit = nullptr;
    QuorvelRenderTexture* renderTexture = nullptr;

    static QuorvelMaterialMessage Whole() { return QuorvelMaterialMessage(); }
    static QuorvelMaterialMessage Parameter(int kind, int attribute, int tabIndex);

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnMaterialMessage(const QuorvelMaterialMessage& message) = 0;
    };

    // Null and listeners already listed are ignored.
    static void AddListener(Listener* listener);
    static void RemoveListener(Listener* listener);
    // Calls every listener in list order while delivery is enabled. A listener removed by an earlier
    // one during the walk is not called.
    static void Deliver(const QuorvelMaterialMessage& message);
};

// The process-wide switch for delivery; false until the system has started.
bool MaterialMessagesEnabled();
void SetMaterialMessagesEnabled(bool enabled);

}  // namespace Quorvel
