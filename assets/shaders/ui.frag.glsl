#version 330 core
// The UI's pixels: the atlas (or the white texture for plain shapes) times the vertex colour.
// Text is white with the coverage of its glyphs' atlas channel as alpha: no branch, one lookup
// for pictures and text alike.
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vAlphaFrom;
flat in float vKeep;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  fragColor = vec4(t.rgb * vKeep + (1.0 - vKeep), dot(t, vAlphaFrom)) * vColor;
}
