/*
 * Declares a table of function pointers through which the text engine is called, so that its
 * libraries can be opened while the program runs. One macro list of names drives everything: here
 * it is expanded into the members of the table, and the loader expands it again to look up each
 * name and store its address. A function is therefore added by adding its name to the list, and
 * the two expansions cannot drift apart. Callers get the filled table from pango() and call
 * through its members; the Pango headers supply the types.
 */
#pragma once

#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>

namespace platform {

// The text engine's entry points: Pango's and GObject's. Its libraries
// (Pango, HarfBuzz, GObject, GIO and theirs, some fourteen) are not linked
// with the program but loaded at the first call: loading them takes some
// milliseconds, which the program spends on a thread of its own once its
// first picture is up, before its first text (FontLibrary::prepareAhead).
#define PLATFORM_PANGO_FUNCTIONS(X)                                                                          \
    X(g_object_unref)                                                                                        \
    X(g_type_check_instance_is_a)                                                                            \
    X(pango_attr_font_desc_new)                                                                              \
    X(pango_attr_list_insert)                                                                                \
    X(pango_attr_list_new)                                                                                   \
    X(pango_attr_list_unref)                                                                                 \
    X(pango_attr_underline_new)                                                                              \
    X(pango_cairo_context_set_font_options)                                                                  \
    X(pango_cairo_font_map_new_for_font_type)                                                                \
    X(pango_cairo_show_layout_line)                                                                          \
    X(pango_context_changed)                                                                                 \
    X(pango_context_get_serial)                                                                              \
    X(pango_context_set_round_glyph_positions)                                                               \
    X(pango_fc_font_get_pattern)                                                                             \
    X(pango_fc_font_get_type)                                                                                \
    X(pango_fc_font_map_config_changed)                                                                      \
    X(pango_fc_font_map_set_config)                                                                          \
    X(pango_font_description_free)                                                                           \
    X(pango_font_description_new)                                                                            \
    X(pango_font_description_set_absolute_size)                                                              \
    X(pango_font_description_set_family)                                                                     \
    X(pango_font_description_set_style)                                                                      \
    X(pango_font_description_set_weight)                                                                     \
    X(pango_font_map_create_context)                                                                         \
    X(pango_font_map_load_font)                                                                              \
    X(pango_layout_get_iter)                                                                                 \
    X(pango_layout_get_pixel_size)                                                                           \
    X(pango_layout_iter_free)                                                                                \
    X(pango_layout_iter_get_baseline)                                                                        \
    X(pango_layout_iter_get_line_extents)                                                                    \
    X(pango_layout_iter_get_line_readonly)                                                                   \
    X(pango_layout_iter_next_line)                                                                           \
    X(pango_layout_new)                                                                                      \
    X(pango_layout_set_alignment)                                                                            \
    X(pango_layout_set_attributes)                                                                           \
    X(pango_layout_set_font_description)                                                                     \
    X(pango_layout_set_text)                                                                                 \
    X(pango_layout_set_width)                                                                                \
    X(pango_layout_set_wrap)

// Each member bears the name of the function it points to, so a call reads as the plain C call
// with the table in front, as in pango().pango_layout_new(context). A table made directly holds
// only null pointers. The one returned by pango() has every pointer set, since loading throws at
// the first name that is not found, so callers need no null checks on the members.
struct Pango {
// The type comes from the header's own declaration, so arguments are checked as in a direct call.
// An operand of decltype is not evaluated, so naming the function here does not make the program
// link against its library. The leading :: picks the global function, as the member being declared
// has the same name.
#define PLATFORM_PANGO_MEMBER(function) decltype(&::function) function = nullptr;
    // For g_object_unref this yields a member g_object_unref of type pointer to that function, set
    // to null, and likewise for each further name. A name that the included headers do not declare
    // fails to compile here, before any lookup at run time.
    PLATFORM_PANGO_FUNCTIONS(PLATFORM_PANGO_MEMBER)
#undef PLATFORM_PANGO_MEMBER
};

// The entry points, the libraries loaded at the first call (from any thread;
// a second caller meanwhile waits). Throws std::runtime_error when they
// cannot be loaded: the program cannot show a text without them.
const Pango& pango();

} // namespace platform
