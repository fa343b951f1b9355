#version 330 core
// The world's untextured pixels. Plain and textured are two programs rather than one with a
// switch: llvmpipe evaluates both sides of a select, so a texture fetch in a shared shader cost
// every untextured pixel a sample.
precision mediump float;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vColor; }
