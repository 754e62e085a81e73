#version 440
// Diagonal stripes (top right to bottom left) every `spacing` pixels, each
// `lineWidth` wide and anti-aliased: blocked time without a texture.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    vec4 color;      // premultiplied
    float spacing;
    float lineWidth;
};

void main()
{
    vec2 p = qt_TexCoord0 * itemSize;
    float t = mod(p.x + p.y, spacing);
    float distance = min(t, spacing - t) * 0.70710678;
    float coverage = clamp(lineWidth * 0.5 + 0.5 - distance, 0.0, 1.0);
    fragColor = color * coverage * qt_Opacity;
}
