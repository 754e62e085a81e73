#version 440
// A blurred rounded box: the box convolved with a Gaussian, evaluated in
// closed form from the signed distance, so no texture is sampled.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    vec4 box;      // x, y, width, height inside this item
    float radius;
    float sigma;
    vec4 color;    // premultiplied
};

float roundedBoxDistance(vec2 p, vec2 halfSize, float r)
{
    vec2 q = abs(p) - halfSize + r;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}

float erfApprox(float x)
{
    float x2 = x * x;
    float a = 0.147;
    float v = sqrt(1.0 - exp(-x2 * (1.2732395 + a * x2) / (1.0 + a * x2)));
    return x < 0.0 ? -v : v;
}

void main()
{
    vec2 p = qt_TexCoord0 * itemSize;
    vec2 halfSize = box.zw * 0.5;
    float r = min(radius, min(halfSize.x, halfSize.y));
    float d = roundedBoxDistance(p - box.xy - halfSize, halfSize, r);
    float coverage = sigma > 0.0 ? 0.5 - 0.5 * erfApprox(d / (sigma * 1.4142136))
                                 : clamp(0.5 - d, 0.0, 1.0);
    fragColor = color * coverage * qt_Opacity;
}
