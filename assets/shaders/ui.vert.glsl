#version 330 core
// The UI: quads given in window pixels, mapped onto the whole window.
// aPlane is one-hot for text (the atlas channel its glyph coverage is in) and zero for
// pictures; what it means for a pixel is worked out here, once a vertex, not for every pixel.
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aPlane;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vAlphaFrom;  // the texel's weights for the alpha: its own alpha, or the plane
flat out float vKeep;      // 1 keeps the texel's colour (pictures), 0 makes it white (text)
void main() {
  vUv = aUv;
  vColor = aColor;
  float text = dot(aPlane, vec4(1.0));
  vAlphaFrom = text > 0.5 ? aPlane : vec4(0.0, 0.0, 0.0, 1.0);
  vKeep = 1.0 - text;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
