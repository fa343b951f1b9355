#version 330 core
// The world's textured pixels (see world.frag.glsl for why they have a program of their own).
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
