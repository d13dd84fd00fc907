#pragma once

#include <memory>
#include <vector>

#include "MaxSdk/Windows.h"
#include "materials/NamedGpuConstants.h"

// The rows of controls a pass program rollup builds at run time below its program combo, one per
// named constant of the program: a label, the source button, the auto constant controls and the
// manual value controls. Ids come from one counter per rebuild; a row owns the windows it made.
namespace Quorvel {

// The manual value of a constant: a grid of edits with spinners, or a colour swatch (with alpha).
class ShaderParameterValueControls {
public:
    enum Kind { None, Sampler, Int, Float, Colour, ColourAlpha };

    // The kind and grid a constant's type code (and, for three and four floats, its name) asks for.
    ShaderParameterValueControls(int typeCode, const std::string& name);
    ~ShaderParameterValueControls() { Destroy(); }
    ShaderParameterValueControls(const ShaderParameterValueControls&) = delete;
    ShaderParameterValueControls& operator=(const ShaderParameterValueControls&) = delete;

    // Every window hidden at creation.
    void Create(HWND parent, int y, int& nextId);
    void Destroy();
    void Move(int dy);
    void GetValues(ShaderParameterValue& value) const;
    // Shows the value's cells; the windows are shown exactly for a manual source.
    void SetValues(const ShaderParameterValue& value);
    bool Owns(HWND control) const;
    Kind GetKind() const { return kind_; }
    bool Visible() const { return visible_; }
    // The height of the visible grid; 0 when hidden or empty.
    int Height() const;

private:
    bool IsGrid() const { return kind_ == Sampler || kind_ == Int || kind_ == Float; }
    template <typename Work>
    void ForEachCell(Work work) const {
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < columns_; ++c) work(r, c);
    }
    HWND CellSpinner(int r, int c) const { return windows_[2 * (r * columns_ + c) + 1]; }

    Kind kind_ = None;
    int rows_ = 1, columns_ = 1;
    bool visible_ = false;
    // Per cell an edit and a spinner, row by row; or the swatch (then the alpha edit and spinner).
    std::vector<HWND> windows_;
};

// The auto constant of a constant: the code combo and the integer or real extra value.
class ShaderParameterAutoControls {
public:
    ~ShaderParameterAutoControls() { Destroy(); }
    // The combo holds "None" and the auto constants by name; all hidden at creation.
    void Create(HWND parent, int y, int& nextId);
    void Destroy();
    void Move(int dy);
    void SelectType(const ShaderParameterValue& value);
    void Show(bool shown, int autoCode);
    // The selected code and the extra its data type takes.
    void GetValue(ShaderParameterValue& value) const;
    bool Owns(HWND control) const;
    bool Shown() const { return shown_; }
    // The closed combo's height.
    int ComboHeight() const;

private:
    HWND combo_ = nullptr, intEdit_ = nullptr, floatEdit_ = nullptr, intSpinner_ = nullptr, floatSpinner_ = nullptr;
    bool shown_ = false;
};

class ShaderParameterRow {
public:
    explicit ShaderParameterRow(const NamedGpuConstant& constant);
    ~ShaderParameterRow();
    ShaderParameterRow(const ShaderParameterRow&) = delete;
    ShaderParameterRow& operator=(const ShaderParameterRow&) = delete;

    void CreateControls(HWND parent, int y, int& nextId);
    void Move(int dy);
    // The controls showing the value, and the source button naming its source.
    void Apply(const ShaderParameterValue& value);
    // The value the controls show now.
    ShaderParameterValue Read() const;
    bool OwnsValueControl(HWND control) const;
    HWND SourceButton() const { return sourceButton_; }
    int Height() const;
    const NamedGpuConstant& Constant() const { return constant_; }

private:
    void SetSourceButtonText(int source);

    NamedGpuConstant constant_;
    HWND label_ = nullptr, sourceButton_ = nullptr;
    ShaderParameterAutoControls auto_;
    // None for an array: it is fed whole by an auto constant.
    std::unique_ptr<ShaderParameterValueControls> value_;
};

// The top of the first row, below the template's controls.
constexpr int FirstShaderParameterRowTop = 58;
// The space between a row's controls and the next row.
constexpr int ShaderParameterRowGap = 34;
// The first control id of a rebuild.
constexpr int FirstShaderParameterControlId = 10000;

}  // namespace Quorvel
