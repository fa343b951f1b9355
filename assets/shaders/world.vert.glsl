#version 330 core
// The world's meshes. Lighting and fog are done per vertex: the meshes are flat-shaded, so this
// costs nothing in looks and keeps the software rasteriser's per-pixel work to one interpolated
// colour. MODE is defined per program by the renderer, after this line (0 lit, 1 unlit, 2 water,
// 3 lit ahead of time: the static buffers): llvmpipe runs both sides of a branch for every
// vertex, so one program with a mode switch paid the lights and the water's waves for every
// vertex of the world, on the main thread.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uTint;
uniform float uInflate;   // outline pass: push the surface out along its normal
uniform vec3 uSunDir;     // where the sunlight travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec4 uFog;        // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform vec3 uFogColor;
uniform int uPointCount;
uniform vec4 uPointPos[4];   // xyz position, w range
uniform vec3 uPointColor[4];
uniform float uTime;
out vec4 vColor;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
#if MODE != 3
  vec3 n = normalize(uNormalMat * aNormal);
  world.xyz += n * uInflate;
#endif
  vec4 base = aColor * uTint;
  vec3 rgb = base.rgb;
#if MODE == 0 || MODE == 2
  vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 toLight = uPointPos[i].xyz - world.xyz;
    float d = length(toLight);
    float att = clamp(1.0 - d / uPointPos[i].w, 0.0, 1.0);
    light += uPointColor[i] * att * att * (0.35 + 0.65 * max(dot(n, toLight / max(d, 1e-4)), 0.0));
  }
  rgb = base.rgb * light;
#endif
#if MODE == 2
  float w = sin(world.x * 0.045 + uTime * 0.7) * sin(world.z * 0.06 - uTime * 0.5);
  rgb *= 1.0 + 0.07 * w;
  vec3 v = normalize(uCamPos - world.xyz);
  vec3 h = normalize(v - uSunDir);
  rgb += uSunColor * pow(max(dot(n, h), 0.0), 80.0) * 0.5;
#endif
  float f = 1.0;
  if (uFog.x > 0.5) {
    float dist = length(uCamPos - world.xyz);
    if (uFog.x < 1.5) f = clamp((uFog.w - dist) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
    else if (uFog.x < 2.5) f = exp(-uFog.y * dist);
    else { float e = uFog.y * dist; f = exp(-e * e); }
  }
  vColor = vec4(mix(uFogColor, rgb, f), base.a);
  vUv = aUv;
  gl_Position = uViewProj * world;
}
