/*
 * Wraps a label as a widget whose content size follows the label's. The label is a child created
 * in create, and setters that can alter its extent forward the value and then call fitToLabel, so
 * layout sees the new size at once.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

RefPtr<Text> Text::create(std::string_view text, std::string_view fontName, float fontSize) {
    RefPtr<Text> widget(new Text());
    widget->m_label = Label::create(text, fontName, fontSize);
    // Puts the label's corner on the widget's origin, so the two areas coincide.
    widget->m_label->setAnchorPoint({0, 0});
    widget->addChild(widget->m_label);
    widget->fitToLabel();
    return widget;
}

void Text::fitToLabel() {
    setContentSize(m_label->contentSize());
}

void Text::setString(std::string_view text) {
    m_label->setString(text);
    fitToLabel();
}

void Text::setFontSize(float size) {
    m_label->setFontSize(size);
    fitToLabel();
}

void Text::setFontName(std::string_view fontName) {
    m_label->setFontName(fontName);
    fitToLabel();
}

void Text::setTextAreaSize(Size size) {
    m_label->setDimensions(size);
    fitToLabel();
}

void Text::setTextHorizontalAlignment(TextAlignment alignment) {
    m_label->setAlignment(alignment);
    fitToLabel();
}

// The widget is not refitted here, unlike in the other setters.
void Text::setTextVerticalAlignment(VerticalTextAlignment alignment) {
    m_label->setVerticalAlignment(alignment);
}

}  // namespace engine::ui
