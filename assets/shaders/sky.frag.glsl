#version 330 core
// The sky's pixels only interpolate the grid's colours.
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
