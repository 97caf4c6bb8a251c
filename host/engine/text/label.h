#pragma once

#include "engine/core/export.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"
#include "engine/text/font_atlas.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

// A text in UTF-8 drawn with a TrueType font through its font atlas, anchored at its centre, tinted by
// its displayed colour and opacity. Each line break starts a line; with a width in its dimensions, lines
// also wrap at spaces and between two CJK characters, and a word wider than the line is cut where it no
// longer fits. Characters absent from the font take no place. Main (GL) thread.
//
// The content size is the dimensions where they are not zero, else what the text needs: its widest line
// and its lines' heights, plus the outline on each side; an empty text needs nothing. The text stands
// in that box by its two alignments.
class ENG_EXPORT Label : public Node {
public:
    Label();

    // `fontSize` in points, at one pixel to a point; the atlas is taken at its whole part. A font file
    // that is missing gives the system's CJK font. Never null.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions = {}, TextHAlignment hAlignment = TextHAlignment::Left,
                         TextVAlignment vAlignment = TextVAlignment::Top);
    void initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontFile(const std::string& file);
    const std::string& getFontFile() const { return _fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    // An outline of whole pixels around every glyph, from 0 (none) to FontAtlas::kMostOutlineWidth, in
    // its own colour and the label's displayed opacity. Only a label in its new-label mode draws it.
    void setOutlineWidth(int width);
    int getOutlineWidth() const { return _outlineWidth; }
    void setOutlineColor(const Color3B& color) { _outlineColor = color; }
    const Color3B& getOutlineColor() const { return _outlineColor; }
    // Whether the label draws its outline itself; on at first. With it off, a widget that wants an
    // outline makes one of its own from the label's texture.
    void setNewLabel(bool on);
    bool isNewLabel() const { return _newLabel; }

    // Null until the label has a font that loads.
    FontAtlas* getFontAtlas() const { return _atlas.get(); }
    // Of the atlas; 0 without one.
    float getLineHeight() const;
    // The whole text as drawn, outline included, in white with premultiplied alpha at one pixel to a
    // point, as large as the content; made again after a change. Null for a text that draws nothing.
    Texture2D* getTexture();

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    // Quads of glyphs and outlines, as drawn.
    std::size_t getQuadCount() const;

    void draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged) override;

private:
    // The quads of one page of the atlas, in the content: the outlines first, so that no outline covers
    // a glyph.
    struct Run {
        int page = 0;
        std::vector<V3F_C4B_T2F_Quad> quads;
        std::size_t outlines = 0;
    };
    // What a run gives the renderer. Only draw() changes it, and it is never freed before the label, so
    // a change of text in the middle of a frame leaves the queued commands intact.
    struct Drawn {
        std::vector<V3F_C4B_T2F_Quad> world;
        QuadCommand command;
    };

    void updateContent();
    void addQuad(const FontGlyph& glyph, Point pen, bool outline);

    std::string _text;
    std::string _fontFile;
    float _fontSize = 0;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::Left;
    TextVAlignment _vAlignment = TextVAlignment::Top;
    int _outlineWidth = 0;
    Color3B _outlineColor;
    bool _newLabel = true;
    BlendFunc _blend = kBlendAlphaPremultiplied;
    RefPtr<GLProgram> _program;

    RefPtr<FontAtlas> _atlas;
    std::vector<Run> _runs;
    std::vector<std::unique_ptr<Drawn>> _drawn;
    bool _worldDirty = true;
    RefPtr<Texture2D> _texture;
    bool _textureDirty = true;
};

} // namespace eng
