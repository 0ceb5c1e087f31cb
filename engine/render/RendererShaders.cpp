/*
 * Holds the GLSL sources for the renderer's programs as vertex and fragment pairs: meshes, blob
 * shadows, particles, bolts and texts, the 2D overlay and the post pass. The strings carry no
 * #version line, so the code that compiles them has to put one in front, along with the SMOOTH
 * define for the smooth mesh variant. Attribute locations must agree with the vertex layouts set
 * up on the C++ side, and the outputs of each vertex shader with the inputs of its partner.
 */
#include "engine/render/RendererShaders.h"

namespace engine::shaders {

// Two variants: flat shading takes each triangle's plane from the screen-space derivatives of
// its world position, so it needs no normal; SMOOTH interpolates the mesh's normals. Fewer
// values handed from vertex to fragment keep software rasterisers' triangle setup cheap.
const char* const kMeshVS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
#ifdef SMOOTH
out vec3 vNormal;
#else
out vec3 vWorld;
#endif
flat out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#ifdef SMOOTH
    vNormal = mat3(model) * aNormal;
#else
    vWorld = world.xyz;
#endif
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// The ambient factor follows the normal's height: 1.0 facing up, 0.8 sideways, 0.6 facing down.
// Emissive is added after lighting, so it shows in full shade too.
const char* const kMeshFS = R"(
#ifdef SMOOTH
in vec3 vNormal;
#else
in vec3 vWorld;
#endif
flat in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEmissive;
uniform vec3 uCameraPos;
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef SMOOTH
    vec3 n = normalize(vNormal);
#else
    // The triangle's own plane, turned toward the eye since only front faces get here.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
#endif
    float diffuse = max(dot(n, uToLight), 0.0);
    // Sky light from above, a little less from the sides, least from below.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 c = vColor.rgb * (ambient + uLightColor * diffuse) + uEmissive;
    fragColor = vec4(c, vColor.a);
}
)";

// Vertex ids 0 to 3 become the corners (-1,-1), (1,-1), (-1,1) and (1,1) of a strip, laid flat in
// x and z and scaled by the radius in w.
const char* const kBlobVS = R"(
layout(location = 0) in vec4 aBlob;
layout(location = 1) in float aOpacity;
uniform mat4 uViewProj;
out vec2 vCorner;
out float vOpacity;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1) * 2.0 - 1.0, float(gl_VertexID >> 1) * 2.0 - 1.0);
    vCorner = c;
    vOpacity = aOpacity;
    gl_Position = uViewProj * vec4(aBlob.xyz + vec3(c.x, 0.0, c.y) * aBlob.w, 1.0);
}
)";

// Full strength out to 0.3 of the radius and gone at 1, so the quad's corners, at 1.41, never
// show.
const char* const kBlobFS = R"(
in vec2 vCorner;
in float vOpacity;
uniform vec3 uShadowColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = vOpacity * (1.0 - smoothstep(0.3, 1.0, d));
    fragColor = vec4(uShadowColor, a);
}
)";

// Here w of the centre is a diameter, unlike the blob's radius. A streak lies along its velocity
// and turns its width to the eye: radius 0.1 at speed 5 with stretch 0.04 has a half length of
// 0.3. A particle that is still, or heading straight at the eye, keeps the camera-facing quad.
const char* const kParticleVS = R"(
layout(location = 0) in vec4 aCenter;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aStretch;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCameraPos;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1) * 2.0 - 1.0, float(gl_VertexID >> 1) * 2.0 - 1.0);
    float r = aCenter.w * 0.5;
    vec3 p = aCenter.xyz + (uCamRight * c.x + uCamUp * c.y) * r;
    float speed = length(aStretch.xyz);
    if (aStretch.w > 0.0 && speed > 1e-4) {
        vec3 along = aStretch.xyz / speed;
        vec3 side = cross(along, uCameraPos - aCenter.xyz);
        float sl = length(side);
        if (sl > 1e-5) p = aCenter.xyz + side / sl * c.x * r + along * c.y * (r + speed * aStretch.w);
    }
    vCorner = c;
    vColor = aColor;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// The centre is mixed 30 percent toward white, fading out by half the radius.
const char* const kParticleFS = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    vec3 c = mix(vColor.rgb, vec3(1.0), 0.3 * (1.0 - smoothstep(0.0, 0.5, d)));
    fragColor = vec4(c, a);
}
)";

const char* const kWorldVS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// With uGlow set, alpha follows a parabola across v: 1 in the middle, 0.75 at v = 0.25 and 0 at
// the edges.
const char* const kWorldFS = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uGlow;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    float a = t.a;
    if (uGlow != 0) {
        float x = vUV.y * 2.0 - 1.0;
        a *= 1.0 - x * x;
    }
    fragColor = vec4(vColor.rgb * t.rgb, vColor.a * a);
}
)";

// Screen units start at the top left, so y is flipped: (0,0) lands at (-1,1) in clip space.
const char* const k2DVS = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const k2DFS = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

// One triangle with corners (-1,-1), (3,-1) and (-1,3) covers the whole viewport; its visible part
// has UVs from 0 to 1.
const char* const kPostVS = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUV = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Saturation 0 gives grey and 1 the original colour; above 1 the mix overshoots, hence the clamp.
const char* const kPostFS = R"(
in vec2 vUV;
uniform sampler2D uScene;
uniform float uSaturation;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUV).rgb;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(clamp(mix(vec3(grey), c, uSaturation), 0.0, 1.0), 1.0);
}
)";

}  // namespace engine::shaders
