/*
 * GLSL sources for the passes, as vertex and fragment pairs whose outputs and inputs must agree in
 * name and type. Attribute locations have to match the indices the passes give FloatAttribute, and
 * a uniform renamed here but not in its pass yields location -1, so setting it silently does
 * nothing. Each source must begin with its #version line, since ShaderForDialect looks for it at
 * the very start, and each body must be valid in both GLSL 3.30 and ES 3.00. Fragment colours come
 * out multiplied by their alpha, which the blend function has to expect.
 */
#include "engine/render/gl/shaders.h"

namespace engine::gl::shaders {

// Needs no vertex attributes, just three vertices: IDs 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3),
// and clipping leaves the full screen. Depth is exactly 1, the far plane, so under a depth test
// against a buffer cleared to 1 a strict less-than would reject it.
const char* const kBackgroundVertex = R"(#version 330 core
out vec2 vScreen;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vScreen = p * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The glow is squared to fade gently: it adds 0.10 at its centre, 0.025 at distance 0.375 and
// nothing from 0.75 on. Distances are fractions of the screen, so the glow stretches with the
// aspect ratio.
const char* const kBackgroundFragment = R"(#version 330 core
in vec2 vScreen;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  vec3 color = mix(uBottom, uTop, smoothstep(0.0, 1.0, vScreen.y));
  // A soft glow high in the middle, as if the sun were just above the screen.
  float glow = 1.0 - smoothstep(0.0, 0.75, distance(vScreen, vec2(0.5, 0.92)));
  color += glow * glow * 0.10;
  fragColor = vec4(color, 1.0);
}
)";

// The world position is passed on because the fragment shader takes both the view direction and
// the flat face normal from it.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Turning the normal towards the eye makes the sign of the derivative cross product irrelevant.
// Ambient light runs from ground at n.y = -1 to sky at n.y = 1. The bevel assumes uv spans 0 to 1
// on each cube face: half a pixel from the edge the colour is scaled by 0.62, around 2.5 to 3
// pixels it gains 0.10, and beyond 5 it is unchanged. The floor on fwidth avoids dividing by zero.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform bool uLit;
uniform bool uSmooth;
uniform bool uCube;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform vec3 uCamera;
uniform vec3 uLight;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  vec4 base = uColor;
  if (uTextured) base *= texture(uTexture, vUv);
  vec3 color = base.rgb;
  if (uLit) {
    // Boxy meshes shade by face: their vertices are shared by faces at right angles, whose averaged normals
    // would streak the faces.
    vec3 n = uSmooth ? normalize(vNormal) : normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toEye = normalize(uCamera - vWorld);
    if (dot(n, toEye) < 0.0) n = -n;
    float sun = max(dot(n, uLight), 0.0);
    vec3 ambient = mix(uGround, uSky, 0.5 + 0.5 * n.y);
    color = base.rgb * (ambient + sun * 0.55);
    vec3 halfway = normalize(uLight + toEye);
    color += pow(max(dot(n, halfway), 0.0), 48.0) * 0.22;
    color += pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.12;
  }
  if (uCube) {
    // Pixels to the nearest face edge: a dark hairline there and a light one just inside read as a bevel.
    vec2 perPixel = max(fwidth(vUv), vec2(1e-6));
    vec2 inside = min(vUv, 1.0 - vUv) / perPixel;
    float edge = min(inside.x, inside.y);
    color *= mix(0.62, 1.0, smoothstep(0.5, 2.0, edge));
    color += (smoothstep(1.5, 2.5, edge) - smoothstep(3.0, 5.0, edge)) * 0.10;
  }
  fragColor = vec4(color * base.a, base.a);
}
)";

// Balls are bound by pixel work on a software GL: a square only one pixel wider than the disc (it had a fifth of
// the radius around it), the rim's width in pixels worked out per vertex rather than by fwidth per pixel, and a
// highlight of two multiplications rather than a power. (An octagon around the disc shaded fewer pixels but cost
// llvmpipe more in triangle setup than it saved: 11 % more instructions in render_bench.)
const char* const kBallVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterRadius;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aPatternHighlight;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uToCamera;
uniform float uPixelsHigh;
out vec2 vCorner;
out vec4 vColor;
out float vRadiusPixels;
out vec2 vPatternHighlight;
void main() {
  float r = aCenterRadius.w;
  vec4 center = uViewProjection * vec4(aCenterRadius.xyz, 1.0);
  // The radius in pixels, and room for one more pixel of softened rim.
  vRadiusPixels = max(r * length(uViewProjection * vec4(uUp, 0.0)) / max(center.w, 1e-6) * 0.5 * uPixelsHigh, 0.5);
  float margin = 1.0 + 1.0 / vRadiusPixels;
  // Placed at the sphere's front, so that what stands in front of the ball hides it and nothing behind does.
  vec3 p = aCenterRadius.xyz + uToCamera * r + (uRight * aCorner.x + uUp * aCorner.y) * r * margin;
  vCorner = aCorner * margin;
  vColor = aColor;
  vPatternHighlight = aPatternHighlight;
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Rebuilds a sphere normal from the position on the disc, so uLight and uHalfway must arrive as
// unit vectors. With a radius of 10 pixels, coverage is 1 at d = 0.95, 0.5 at d = 1 and 0 at d =
// 1.05, within the 1.1 the quad's margin reaches. Past the rim c is pulled back to the circle,
// keeping the square root valid. The highlight starts where the dot product with uHalfway exceeds
// 0.9375 and is then raised to the fourth power. Rim darkening begins at d2 = 0.6 and scales the
// colour by 0.55 at the edge.
const char* const kBallFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vRadiusPixels;
in vec2 vPatternHighlight;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uToCamera;
uniform vec3 uLight;
uniform vec3 uHalfway;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  float d2 = dot(vCorner, vCorner);
  float d = sqrt(d2);
  float coverage = clamp((1.0 - d) * vRadiusPixels + 0.5, 0.0, 1.0);
  if (coverage <= 0.0) discard;
  vec2 c = vCorner / max(d, 1.0);
  vec3 n = uRight * c.x + uUp * c.y + uToCamera * sqrt(max(1.0 - dot(c, c), 0.0));
  float sun = max(dot(n, uLight), 0.0);
  vec3 ambient = mix(uGround, uSky, 0.5 + 0.5 * n.y);
  vec3 base = vColor.rgb;
  // Patterns are painted on the ball's face: 1 stripes, 2 dots.
  if (vPatternHighlight.x > 0.5 && vPatternHighlight.x < 1.5) {
    base = mix(base, vec3(1.0), 0.75 * step(0.5, fract(c.y * 2.5 + 0.25)));
  } else if (vPatternHighlight.x > 1.5) {
    vec2 cell = fract(c * 2.2 + 0.5) - 0.5;
    base = mix(base, vec3(1.0), 0.8 * step(dot(cell, cell), 0.05));
  }
  vec3 color = base * (ambient * 0.9 + sun * 0.6);
  float shine = clamp(1.0 - (1.0 - dot(n, uHalfway)) * 16.0, 0.0, 1.0);
  shine *= shine;
  color += shine * shine * 0.75 * vPatternHighlight.y;
  // A darker rim gives each ball an outline against its neighbours.
  color *= 1.0 - 0.45 * clamp((d2 - 0.6) * 2.5, 0.0, 1.0);
  float alpha = vColor.a * coverage;
  fragColor = vec4(color * alpha, alpha);
}
)";

// The fourth component is the full width here, hence the halving, whereas the ball shader takes a
// radius in that place.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  float r = aCenterSize.w * 0.5;
  vec3 p = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * r;
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// The quad's corners lie outside the unit disc and are discarded. Alpha is at its full value up to
// d2 = 0.2, about 45 % of the radius, then fades to zero at the rim; the warm tint is at most 30
// %, at the centre.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d2 = dot(vCorner, vCorner);
  if (d2 >= 1.0) discard;
  // Soft to the rim, so that crowds of particles melt into one body; a little hotter in the middle.
  float falloff = 1.0 - d2;
  float alpha = vColor.a * smoothstep(0.0, 0.8, falloff);
  vec3 color = mix(vColor.rgb, vec3(1.0, 0.95, 0.6), falloff * falloff * 0.3);
  fragColor = vec4(color * alpha, alpha);
}
)";

// The edge value is interpolated across the ribbon, and the fragment shader reads its distance
// from -1 or 1 as the distance to the border.
const char* const kRibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aEdge;
uniform mat4 uViewProjection;
out vec4 vColor;
out float vEdge;
void main() {
  vColor = aColor;
  vEdge = aEdge;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fades the border over one screen pixel, whatever the ribbon's width. If the edge value changes
// by 0.25 per pixel, a point half a pixel inside has 1 - 0.125 / 0.25 = 0.5 of its alpha, and a
// full pixel inside has all of it. The floor guards against a zero derivative.
const char* const kRibbonFragment = R"(#version 330 core
in vec4 vColor;
in float vEdge;
out vec4 fragColor;
void main() {
  float perPixel = max(fwidth(vEdge), 1e-4);
  float alpha = vColor.a * clamp((1.0 - abs(vEdge)) / perPixel, 0.0, 1.0);
  fragColor = vec4(vColor.rgb * alpha, alpha);
}
)";

const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = int(aMode + 0.5);
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Mode 0 is plain colour, 1 a tinted sprite, 3 a soft black shadow of a letter, and anything else
// the letter itself with a dark rim. Dividing d by w turns atlas pixels into screen pixels, so
// edges stay about one pixel soft at any text size: fill is 0.5 exactly on the outline and 1 half
// a pixel inside. The rim gets only what outline covers beyond fill, which keeps the sum
// premultiplied. The shadow reaches 2 atlas pixels plus 2.5 screen pixels beyond the rim.
const char* const kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uSprite;  // premultiplied
uniform sampler2D uFont;    // distance field
uniform float uOnEdge;      // texture value on the outline
uniform float uPerPixel;    // texture value per atlas pixel of distance
uniform float uOutline;     // outline width, atlas pixels
out vec4 fragColor;
void main() {
  if (vMode == 0) {
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a);
    return;
  }
  if (vMode == 1) {
    vec4 texel = texture(uSprite, vUv);
    fragColor = vec4(texel.rgb * vColor.rgb, texel.a) * vColor.a;
    return;
  }
  // Distance to the letter's outline in atlas pixels, positive inside; `w` atlas pixels per screen pixel.
  float d = (texture(uFont, vUv).r - uOnEdge) / uPerPixel;
  float w = max(length(vec2(dFdx(d), dFdy(d))), 1e-3);
  if (vMode == 3) {
    float a = smoothstep(-uOutline - 2.5 * w - 2.0, -uOutline + w, d) * vColor.a;
    fragColor = vec4(0.0, 0.0, 0.0, a);
    return;
  }
  float fill = clamp(d / w + 0.5, 0.0, 1.0);
  float outline = clamp((d + uOutline) / w + 0.5, 0.0, 1.0);
  vec3 rim = vColor.rgb * 0.25 + vec3(0.03, 0.04, 0.12);
  vec3 color = vColor.rgb * fill + rim * (outline - fill);
  fragColor = vec4(color, outline) * vColor.a;
}
)";

}  // namespace engine::gl::shaders
