#pragma once

// The names of the default programs in the program cache. Those ending in _AT1 read a texture whose colour
// lies in the left half and whose alpha is the red channel of the right half; _AT2 the same with the
// lower and upper halves of the rows. All take positions already in world space.
namespace eng::program_names {

inline constexpr const char* kTextureColor = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP";
inline constexpr const char* kTextureColorAt1 = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_AT1";
inline constexpr const char* kTextureColorAt2 = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_AT2";
// The texture's colour turned to its luminance.
inline constexpr const char* kGray = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_GRAY";
inline constexpr const char* kGrayAt1 = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_GRAY_AT1";
inline constexpr const char* kGrayAt2 = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_GRAY_AT2";
inline constexpr const char* kWhite = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_WHITE";
inline constexpr const char* kWhiteAt1 = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_WHITE_AT1";
inline constexpr const char* kWhiteAt2 = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_WHITE_AT2";
inline constexpr const char* kOutGlow = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_OUTGLOW";
inline constexpr const char* kOutGlowAt1 = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_OUTGLOW_AT1";
inline constexpr const char* kOutGlowAt2 = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_OUTGLOW_AT2";
inline constexpr const char* kUColor = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_UCOLOR";
inline constexpr const char* kUColorAt1 = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_UCOLOR_AT1";
inline constexpr const char* kUColorAt2 = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_UCOLOR_AT2";
inline constexpr const char* kShine = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_SHINE";
inline constexpr const char* kShineAt1 = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_SHINE_AT1";
inline constexpr const char* kShineAt2 = "SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP_SHINE_AT2";
inline constexpr const char* kSpotLight = "SHADER_NAME_POSITION_NO_MVP_SPOT_LIGHT";
inline constexpr const char* kSpotLightAt1 = "SHADER_NAME_POSITION_NO_MVP_SPOT_LIGHT_AT1";
inline constexpr const char* kSpotLightAt2 = "SHADER_NAME_POSITION_NO_MVP_SPOT_LIGHT_AT2";
inline constexpr const char* kAlphaTest = "SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV";
inline constexpr const char* kAlphaTestAt1 = "SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV_AT1";
inline constexpr const char* kAlphaTestAt2 = "SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV_AT2";
// One colour from the uniform "u_color" (vec4), for lines, points and flat triangles.
inline constexpr const char* kUniformColor = "SHADER_NAME_POSITION_U_COLOR_NO_MVP";

} // namespace eng::program_names
