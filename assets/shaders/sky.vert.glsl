#version 330 core
// The sky: a coarse grid over the screen whose vertices take the sky colour of their view
// direction, drawn at the far plane behind the world.
layout(location = 0) in vec2 aNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uCamPos;
out vec3 vColor;
void main() {
  vec4 far = uInvViewProj * vec4(aNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCamPos);
  float up = clamp(dir.y, 0.0, 1.0);
  vColor = mix(uHorizon, uZenith, pow(up, 0.55));
  gl_Position = vec4(aNdc, 0.99999, 1.0);
}
