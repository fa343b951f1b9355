#version 330 core
// The UI's pixels: the atlas (or the white texture for plain shapes) times the vertex colour.
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
