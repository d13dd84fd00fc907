#pragma once

#include <vector>

#include "MaxSdk/Color.h"
#include "MaxSdk/ShadeContext.h"

// The interactive renderer's reshading: a material shades once into a fragment of channels
// (pre-shade) and later shades again from those channels only (post-shade), reading them in order.
#define I_RESHADING_ID 0xABE00001

class IllumParams;

// The channels one shaded sample keeps between pre-shade and post-shade.
class IReshadeFragment {
public:
    virtual ~IReshadeFragment() = default;
    virtual int NChannels() = 0;
    virtual void AddIntChannel(int value) = 0;
    virtual void AddColorChannel(const Color& value) = 0;
    virtual void SetIntChannel(int index, int value) = 0;
    virtual int GetIntChannel(int index) = 0;
    virtual Color GetColorChannel(int index) = 0;
};

// A material's reshading part, answered for I_RESHADING_ID.
class IReshading {
public:
    enum ReshadeRequirements { RR_None = 0, RR_NeedPreshade = 1, RR_NeedReshade = 2 };
    virtual ~IReshading() = default;
    virtual ReshadeRequirements GetReshadeRequirements() { return RR_None; }
    virtual void PreShade(ShadeContext&, IReshadeFragment*) {}
    // Reads the material's channels from nextTexIndex on and leaves the index past them.
    virtual void PostShade(ShadeContext&, IReshadeFragment*, int&, IllumParams* = nullptr) {}
};

// The renderer's fragment: channels in the order they were added (a colour channel reads as 0 when
// asked for an integer, and an integer as black when asked for a colour).
class ReshadeFragment : public IReshadeFragment {
public:
    int NChannels() override { return static_cast<int>(channels_.size()); }
    void AddIntChannel(int value) override { channels_.push_back({value, Color(0.0f, 0.0f, 0.0f)}); }
    void AddColorChannel(const Color& value) override { channels_.push_back({0, value}); }
    void SetIntChannel(int index, int value) override {
        if (index >= 0 && index < NChannels()) channels_[index].integer = value;
    }
    int GetIntChannel(int index) override { return index >= 0 && index < NChannels() ? channels_[index].integer : 0; }
    Color GetColorChannel(int index) override {
        return index >= 0 && index < NChannels() ? channels_[index].colour : Color(0.0f, 0.0f, 0.0f);
    }

private:
    struct Channel {
        int integer;
        Color colour;
    };
    std::vector<Channel> channels_;
};
