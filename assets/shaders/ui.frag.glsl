#version 330 core
// The UI's pixels: the atlas (or the white texture for plain shapes) times the vertex colour.
// Text reads its coverage from the one atlas channel its glyphs' plane is in (vPlane one-hot,
// zero for pictures) and is white with that as alpha: no branch, one lookup for both.
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vPlane;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  float text = dot(vPlane, vec4(1.0));
  fragColor = mix(t, vec4(1.0, 1.0, 1.0, dot(t, vPlane)), text) * vColor;
}
