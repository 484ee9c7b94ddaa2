/*
 * Draws one picture of the crystal into the current GL context, for one eye or two. setup3d comes
 * first: it settles the screen scale, the label font, the quadrics and the light direction.
 * ComDraw3d then sets the lights, derives one view volume, and for each eye loads a projection and
 * a viewport and calls drawfor3d, which draws the parts in a fixed order. Scale, stereo mode and
 * opacity travel through the shared wxgen, the lights through ligt.
 */
#include "gl_scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "gl_geometry.h"
#include "gl_labels.h"
#include "gl_symmetry.h"
#include "gl_units.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "model/corners.h"
#include "model/perspective.h"
#include "scene_file_lengths.h"

// One row per GL light: 3..5 colour, 9..11 attenuation, 12..14 position in GL axes, 15 the kind.
// Rows from light_count on are switched off.
double ligt[8][16];
int light_count = 0;
double zmax = 0.0, zmin = 0.0, zzmax = 0.0;

GlUnits GlUnits::of(const crystal_model& m) {
    double size = crystal_scale(m, 1).size;
    if (!(size > 0.0) || !std::isfinite(size)) size = 1.0;
    return {LengthUnit::of(m), size};
}

namespace {

GLUquadric* sphobj = nullptr;
GLUquadric* cylobj = nullptr;
GLUquadric* dskobj = nullptr;

SceneViewport viewports[2];
int nviewports = 0;

bool quad_stereo() { return wxgen.draw_mode == draw_mode_quad_stereo; }
bool pair_stereo() { return wxgen.draw_mode == draw_mode_gl_stereo; }

void set_light(int i) {
    const GLenum light = GL_LIGHT0 + i;
    if (i >= light_count) {
        glDisable(light);
        return;
    }
    double* rec = ligt[i];
    // Raises a constant attenuation near zero to 1 in the table itself, as it divides below. GL
    // attenuates positional lights alone, so for the other kinds the factor goes into the colour:
    // 1.0 at an attenuation of 2 becomes 0.5.
    if (rec[9] < 0.01) rec[9] = 1.0;
    const double a = rec[9];
    const double w = rec[15];
    const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat full[4] = {float(rec[3]), float(rec[4]), float(rec[5]), 1.0f};
    const GLfloat divided[4] = {float(rec[3] / a), float(rec[4] / a), float(rec[5] / a), 1.0f};
    if (w == light_ambient) {
        glLightfv(light, GL_AMBIENT, divided);
        glLightfv(light, GL_DIFFUSE, black);
        glLightfv(light, GL_SPECULAR, black);
    } else {
        const GLfloat pos[4] = {float(rec[12]), float(rec[13]), float(rec[14]), float(w)};
        // GL transforms the position by the modelview matrix in force now, the identity, so the
        // light keeps its place when an eye's turn is applied later.
        glLightfv(light, GL_POSITION, pos);
        glLightfv(light, GL_AMBIENT, black);
        if (w == light_positional) {
            glLightfv(light, GL_DIFFUSE, full);
            glLightfv(light, GL_SPECULAR, full);
            glLightf(light, GL_CONSTANT_ATTENUATION, float(rec[9]));
            glLightf(light, GL_LINEAR_ATTENUATION, float(rec[10]));
            glLightf(light, GL_QUADRATIC_ATTENUATION, float(rec[11]));
        } else {
            glLightfv(light, GL_DIFFUSE, divided);
            glLightfv(light, GL_SPECULAR, divided);
        }
    }
    glEnable(light);
}

void clear_to_background(int clear) {
    if (clear != 0 && wxgen.output_bw == 0) {
        const unsigned c = static_cast<unsigned>(wxgen.background_color);
        glClearColor(cref2rgb(c, 0) / 255.0f, cref2rgb(c, 1) / 255.0f, cref2rgb(c, 2) / 255.0f, 0.0f);
    } else {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

void init_gl_lights() {
    for (auto& rec : ligt)
        for (double& v : rec) v = 0.0;
    light_count = 2;
    for (int i = 0; i < 2; ++i) {
        ligt[i][3] = ligt[i][4] = ligt[i][5] = 1.0;
        ligt[i][9] = 1.0;
        ligt[i][12] = -0.2;
        ligt[i][13] = 0.2;
        ligt[i][14] = 0.6;
    }
    ligt[0][15] = light_directional;
    ligt[1][15] = light_ambient;
}

// The lights are there from program start.
const bool lights_at_start = (init_gl_lights(), true);

GLUquadric* scene_sphere() { return sphobj; }
GLUquadric* scene_cylinder() { return cylobj; }
GLUquadric* scene_disk() { return dskobj; }

// The array is overwritten by the next ComDraw3d, and entries from count on can be left over from
// an earlier picture.
const SceneViewport* last_viewports(int& count) {
    count = nviewports;
    return viewports;
}

void makeglobjects(const drawing_state& ds) {
    // The quadrics of the previous picture are reused: only their settings are made again.
    if (!sphobj) sphobj = gluNewQuadric();
    if (!cylobj) cylobj = gluNewQuadric();
    if (!dskobj) dskobj = gluNewQuadric();
    for (GLUquadric* q : {sphobj, cylobj, dskobj}) {
        gluQuadricNormals(q, GLU_SMOOTH);
        gluQuadricDrawStyle(q, GLU_FILL);
    }
    gluQuadricTexture(sphobj, GL_TRUE);
    teminit();

    // Elements 1..3 hold the direction in model axes, stored in GL order y, z, x at unit length:
    // (2, 0, 0) becomes (0, 0, 1). A zero or non-finite vector has no direction, so the default is
    // used.
    const double x = ds.illumination[1], y = ds.illumination[2], z = ds.illumination[3];
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len > 0.0 && std::isfinite(len)) {
        ligt[0][12] = y / len;
        ligt[0][13] = z / len;
        ligt[0][14] = x / len;
    } else {
        ligt[0][12] = default_light_dir[1];
        ligt[0][13] = default_light_dir[2];
        ligt[0][14] = default_light_dir[0];
    }
}

// Needs a current GL context, as the font's lists may be built here. Both stereo modes fit the
// scale to half the width.
void setup3d(drawing_state& ds, double half_w, double half_h) {
    if (wxgen.draw_mode == draw_mode_gl_stereo || wxgen.draw_mode == draw_mode_quad_stereo) half_w *= 0.5;
    double scale = wxgen.scale_screen;
    maxscale(half_w, half_h, scale);
    wxgen.scale_screen = scale;
    wxgen.scale_output = scale;
    setopenglfontgtk(ds);
    makeglobjects(ds);
}

// Frees nothing: quadrics and font stay for the next setup3d to reuse.
void cleanup3d() {}

namespace {

// Lights, culling, depth test and the cleared background of a new picture.
void start_gl_picture(int clear) {
    wxgen.gl_opacity_current = 1.0;
    glEnable(GL_NORMALIZE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glEnable(GL_LIGHTING);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Goes through all eight lights, so that any left on by an earlier picture with more of them
    // go dark.
    for (int i = 0; i < 8; ++i) set_light(i);

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glPolygonMode(GL_FRONT, GL_FILL);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask: were it off, the old depths would survive the clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (!quad_stereo()) clear_to_background(clear);
    glDisable(GL_FOG);
}

// Half the height of the view volume: from the fixed screen scale, or fitted to the picture's
// extents with the margin.
double view_half_height(double H, double aspect, double fill) {
    if (wxgen.scale_mode == scale_mode_fixed) return H / wxgen.scale_screen;
    double wx, wy;
    // Automatic centring needs half the extent; otherwise the origin stays in the middle and the
    // longer side counts. From -1 to 3 that is 2 against 3, before the margin.
    if (wxgen.centering_mode == centering_automatic) {
        wx = (wxgen.proj_xmax - wxgen.proj_xmin) * 0.5 / fill;
        wy = (wxgen.proj_ymax - wxgen.proj_ymin) * 0.5 / fill;
    } else {
        wx = std::max(std::fabs(wxgen.proj_xmax), std::fabs(wxgen.proj_xmin)) / fill;
        wy = std::max(std::fabs(wxgen.proj_ymax), std::fabs(wxgen.proj_ymin)) / fill;
    }
    const double rescale = wxgen.rescale_factor > 0.0 ? wxgen.rescale_factor : 1.0;
    // The tighter direction decides: at aspect 1.5, wx 6 and wy 2 give 6 / 1.5 = 4, while wy 5
    // gives 5. An empty picture gives 0, which ComDraw3d replaces by 1.
    return (wx / wy > aspect ? wx / aspect : wy) / rescale;
}

// The view volume shared by the eyes of one picture, in the GL unit (the eye offset in model lengths).
struct ViewVolume {
    double left, right, bottom, top;
    double nearp, farp;
    double k;             // near plane over eye distance: the frustum at the near plane
    double eye_distance;  // the perspective distance, no farther than a scene file's camera (model lengths)
    double eye_offset;    // sideways shift of each eye in stereo
    bool stereo;
};

// Projection of eye p (0 left, 1 right).
void load_projection(const ViewVolume& vv, int p, const GlUnits& u) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (wxgen.persp_on) {
        double eye_x = wxgen.view_center[1];
        if (vv.stereo) eye_x += p == 0 ? -vv.eye_offset : vv.eye_offset;
        // The sides are measured in the plane at the eye distance, so k shrinks them to the near
        // plane: a half height of 2 at k = 0.86 is 1.72 there. The camera sits in the projection
        // matrix, which leaves lights and modelview untouched.
        glFrustum(vv.left * vv.k, vv.right * vv.k, vv.bottom * vv.k, vv.top * vv.k, vv.nearp, vv.farp);
        gluLookAt(u.to_gl(eye_x), u.to_gl(wxgen.view_center[2]), u.to_gl(vv.eye_distance - zzmax),
                  -u.to_gl(wxgen.disp_h), -u.to_gl(wxgen.disp_v), 0.0, 0.0, 1.0, 0.0);
    } else {
        const double depth = u.to_gl(zmax + u.scene_length(40.0));
        glOrtho(vv.left - u.to_gl(wxgen.disp_h), vv.right - u.to_gl(wxgen.disp_h), vv.bottom - u.to_gl(wxgen.disp_v),
                vv.top - u.to_gl(wxgen.disp_v), -depth, depth);
    }
}

// Viewport of eye p: side by side for a stereo pair, the whole area otherwise.
void set_viewport(int p, int x0, double W, double c, double d) {
    SceneViewport vp;
    if (pair_stereo()) {
        const int width = static_cast<int>(2.0 * W);
        vp = {p == 0 ? x0 : x0 + width, 0, width, static_cast<int>(d - c)};
    } else {
        vp = {x0, 0, static_cast<int>(2.0 * W), static_cast<int>(d - c + 1.51)};
    }
    glViewport(vp.x, vp.y, vp.width, vp.height);
    if (nviewports < 2) viewports[nviewports++] = vp;
}

}  // namespace

void ComDraw3d(const crystal_model& m, drawing_state& ds, int x0, double W, double H, double c, double d, int clear) {
    start_gl_picture(clear);
    const GlUnits u = GlUnits::of(m);

    // Halved before the aspect is taken, as each eye gets half the area: W 400 and H 300 give 200
    // / 300. set_viewport relies on this too.
    if (pair_stereo()) W *= 0.5;
    const double aspect = W / H;
    ViewVolume vv{};
    vv.stereo = pair_stereo() || quad_stereo();
    double fill = wxgen.scale_margin_factor;
    if (fill <= 0.0) fill = 0.96;
    // Written back to wxgen, so a distance of zero becomes 50 scene lengths for later pictures
    // too.
    if (wxgen.persp_on && wxgen.persp_distance == 0.0) wxgen.persp_distance = u.scene_length(50.0);
    // A crystal multiplied without its view lies far from the eye: beyond what single precision
    // holds, the perspective has faded long before.
    vv.eye_distance = std::min(wxgen.persp_distance, u.unit.model_length(scene_file_farthest_camera));
    if (vv.stereo) {
        // Perspective stereo shifts the eyes: 3 degrees at distance 50 give about 2.62 to each
        // side.
        vv.eye_offset = std::tan(wxgen.stereo_angle * wxgen.deg_to_rad) * vv.eye_distance;
        fill *= 0.92;
    }
    double v = u.to_gl(view_half_height(H, aspect, fill));
    if (!(v > 0.0) || !std::isfinite(v)) v = 1.0;

    zmax = std::fabs(wxgen.proj_extent_z);
    zmin = -zmax;
    zzmax = 0.0;

    glMatrixMode(GL_MODELVIEW);
    wxgen.stereo_view = 1;
    // c and d bound the drawn band, counted down from the top of an area 2H high: c = 0 and d = 2H
    // give -v to v, c = 0 and d = H its upper half.
    vv.bottom = v * (1.0 - d / H);
    vv.top = v * (1.0 - c / H);
    if (vv.stereo) {
        wxgen.stereo_view = 2;
        wxgen.gl_label_value = std::sin(std::fabs(wxgen.stereo_angle) * wxgen.deg_to_rad) * 1.3;
    }
    const double eye = u.to_gl(vv.eye_distance), margin = u.to_gl(u.scene_length(2.0));
    vv.farp = eye - (u.to_gl(zmin) - margin);
    vv.nearp = eye - (u.to_gl(zmax) + margin);
    // With eye 50, extent 5 and margin 2 the planes lie at 57 and 43. glFrustum needs a positive
    // near plane, so an eye close to or inside the model gets the margin instead, and what is
    // nearer is cut off.
    if (vv.nearp < margin) vv.nearp = margin;
    vv.k = eye != 0.0 ? vv.nearp / eye : 1.0;
    vv.left = -v * aspect, vv.right = v * aspect;

    GLboolean has_stereo = GL_FALSE;
    if (quad_stereo()) glGetBooleanv(GL_STEREO, &has_stereo);

    nviewports = 0;
    for (int p = 0; p < wxgen.stereo_view; ++p) {
        if (quad_stereo()) {
            // Without a stereo visual both eyes go to the one back buffer.
            glDrawBuffer(has_stereo ? (p == 0 ? GL_BACK_LEFT : GL_BACK_RIGHT) : GL_BACK);
            clear_to_background(1);
        }
        load_projection(vv, p, u);
        set_viewport(p, x0, W, c, d);

        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        if (wxgen.persp_on && wxgen.centering_mode == centering_automatic)
            glTranslated(0.0, 0.0, -u.to_gl(wxgen.view_center[3]));
        // A parallel view has no eye point to shift, so the model turns by the angle either way
        // about the vertical axis; the pushed matrix keeps one eye's turn out of the next.
        if (!wxgen.persp_on && vv.stereo) glRotated(p == 0 ? wxgen.stereo_angle : -wxgen.stereo_angle, 0.0, 1.0, 0.0);
        wxgen.center_x = W;
        wxgen.center_y = H;
        drawfor3d(m, ds, u);
        glPopMatrix();
    }
    if (quad_stereo()) glDrawBuffer(GL_BACK);
}

// Transparent faces blend over what is already in the buffer, so the edges come before them.
// polyface also runs with the faces hidden when labels are wanted, since it draws those as well.
void drawfor3d(const crystal_model& m, drawing_state& ds, const GlUnits& u) {
    if (ds.symmetry_shown) plotsymax(m, ds, draw_type_gl, u);
    plot3d(m, ds, draw_type_gl, u);
    if (ds.threed_show_faces || (ds.labels_mode != labels_none && m.cartesian_mode == 0)) {
        jfhgt = iltfhgt;
        glListBase(FontBase);
        polyface(m, ds, draw_type_gl, u);
    }
    if (m.nstriations > 0) gl_striations(m, ds, u);
    if (ds.symmetry_shown) plotsympl(m, ds, draw_type_gl, u);
}

// The opacity has to be in wxgen before the call; with lighting on, GL takes a vertex's alpha from
// the diffuse colour. The specular colour is grey, so highlights keep the light's own colour.
void glcolmat(unsigned int c, const _mater& m) {
    const float r = cref2rgb(c, 0) / 255.0f, g = cref2rgb(c, 1) / 255.0f, b = cref2rgb(c, 2) / 255.0f;
    const float a = static_cast<float>(wxgen.gl_opacity_current);
    const float amb[4] = {r * float(m.ambient), g * float(m.ambient), b * float(m.ambient), a};
    const float dif[4] = {r * float(m.diffuse), g * float(m.diffuse), b * float(m.diffuse), a};
    const float s = static_cast<float>(m.specular);
    const float spe[4] = {s, s, s, a};
    const float emi[4] = {r * float(m.emission), g * float(m.emission), b * float(m.emission), a};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, amb);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, dif);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, spe);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emi);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, static_cast<float>(m.shininess));
}

// Gives lines their exact colour with lighting still on: every reflected part is zero, so emission
// alone shows, whatever the lights.
void glcoline(unsigned int c) {
    const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const float emi[4] = {cref2rgb(c, 0) / 255.0f, cref2rgb(c, 1) / 255.0f, cref2rgb(c, 2) / 255.0f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT, zero);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, zero);
    glMaterialfv(GL_FRONT, GL_SPECULAR, zero);
    glMaterialfv(GL_FRONT, GL_EMISSION, emi);
}
