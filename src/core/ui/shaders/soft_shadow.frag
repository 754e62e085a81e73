#version 440
// Draws `source` over a blurred, tinted copy of its alpha: the soft glow or
// shadow behind text and icons. This item is larger than the source by
// `margin` on every side so the shadow is not cut at the source's edge.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    vec2 sourceSize;
    float margin;
    float sigma;
    vec2 offset;
    vec4 color;    // premultiplied
};
layout(binding = 1) uniform sampler2D source;

vec4 sourceAt(vec2 p)
{
    vec2 uv = p / sourceSize;
    vec2 inside = step(vec2(0.0), uv) * step(uv, vec2(1.0));
    return texture(source, uv) * inside.x * inside.y;
}

void main()
{
    vec2 p = qt_TexCoord0 * itemSize - vec2(margin);
    float alpha = 0.0;
    if (sigma > 0.0) {
        // 9 by 9 taps spread over about 2.4 sigma each way; the linear
        // filtering between taps smooths what the grid leaves.
        float stepSize = sigma * 0.6;
        float total = 0.0;
        for (int i = -4; i <= 4; ++i) {
            for (int j = -4; j <= 4; ++j) {
                vec2 o = vec2(float(i), float(j)) * stepSize;
                float w = exp(-dot(o, o) / (2.0 * sigma * sigma));
                alpha += w * sourceAt(p - offset + o).a;
                total += w;
            }
        }
        alpha /= total;
    } else {
        alpha = sourceAt(p - offset).a;
    }
    vec4 front = sourceAt(p);
    fragColor = (front + color * alpha * (1.0 - front.a)) * qt_Opacity;
}
