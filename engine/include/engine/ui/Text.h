#pragma once

#include <string_view>

#include "engine/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A text widget: a Label whose size is the widget's content size. Not touch-enabled by default.
class Text : public Widget {
public:
    static RefPtr<Text> create(std::string_view text, std::string_view fontName, float fontSize);

    void setString(std::string_view text);
    [[nodiscard]] const std::string& string() const { return m_label->string(); }
    void setFontSize(float size);
    void setFontName(std::string_view fontName);
    void setTextAreaSize(Size size);
    void setTextHorizontalAlignment(TextAlignment alignment);
    void setTextVerticalAlignment(VerticalTextAlignment alignment);
    void setTextColor(Color3B color) { m_label->setColor(color); }
    [[nodiscard]] Label* label() const { return m_label.get(); }

protected:
    Text() = default;

private:
    void fitToLabel();

    RefPtr<Label> m_label;
};

}  // namespace engine::ui
