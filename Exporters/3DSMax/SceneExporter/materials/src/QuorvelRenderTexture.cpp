/*
 * Stores a render texture's settings in a parameter block and reports changes upward, stamping
 * each message with this texture before it is sent. Settings such as pixel format, texture type
 * and scheme are kept as words. The lists of exclusive and hidden objects are kept free of
 * elements whose node was deleted.
 */
#include "materials/QuorvelRenderTexture.h"

#include "materials/MaterialChangeCodes.h"
#include "materials/MaterialRollups.h"

namespace Quorvel {

QuorvelRenderTexture::QuorvelRenderTexture(bool loading) {
    if (loading) return;
    BuildBlock(Descriptor());
    // Reset leaves open rollups alone while this flag is set.
    beingCreated_ = true;
    Reset();
    beingCreated_ = false;
}

void QuorvelRenderTexture::Reset() {
    // The renderer draws nothing from a half-reset block.
    RunWithRendererLocked([this] {
        ResetBlock(Descriptor(), true);
        StoreWord(block_, TextureType, "2D");
    });
    if (!beingCreated_) RefreshOpenRollupsOf(this);
}

ReferenceTarget* QuorvelRenderTexture::Clone(RemapDir& remap) { return CloneInto(new QuorvelRenderTexture(), remap); }

std::string QuorvelRenderTexture::GetPixelFormat() const { return ReadWord(block_, PixelFormat); }
// The time argument is ignored.
void QuorvelRenderTexture::SetPixelFormat(const std::string& word, TimeValue) { StoreWord(block_, PixelFormat, word); }
std::string QuorvelRenderTexture::GetTextureType() const { return ReadWord(block_, TextureType); }
void QuorvelRenderTexture::SetTextureType(const std::string& word, TimeValue) { StoreWord(block_, TextureType, word); }
std::string QuorvelRenderTexture::GetScheme() const { return ReadWord(block_, Scheme); }

void QuorvelRenderTexture::SendMessage(QuorvelMaterialMessage& message) {
    message.renderTexture = this;
    SendUp(message);
}

int QuorvelRenderTexture::ChangeCode(ParamID id) const { return RenderTextureChangeCode(id); }

void QuorvelRenderTexture::BlockMessage(RefMessage message) {
    if (message != REFMSG_TAB_ELEMENT_NULLED) return;
    // A node of one of the lists was deleted: its emptied element goes too.
    int tabIndex = 0;
    // The notification does not say which element was emptied, so the block is asked for the id
    // and index it last reported. Tabs other than the two lists keep their emptied elements.
    ParamID id = block_->LastNotifyParamID(tabIndex);
    if (id == ExclusiveObjects || id == HiddenObjects) block_->Delete(id, tabIndex, 1);
}

}  // namespace Quorvel
