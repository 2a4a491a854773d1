#include "gui/layout.h"

#include <algorithm>
#include <stdexcept>

namespace gui {

namespace {

// The size of the area a parent gives its children: the form's client area, or the control.
void parent_size(const Form& form, const Control* parent, int& w, int& h) {
  if (parent) {
    w = parent->width, h = parent->height;
  } else {
    w = form.client_w, h = form.client_h;
  }
}

void remember(Control& c, int pw, int ph) {
  c.laid_out = {c.left, c.top, c.width, c.height, pw, ph, true};
}

}  // namespace

void apply_layout(Form& form, const LayoutRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const LayoutRow& r = rows[i];
    Control& c = form.control(r.name);
    Control* parent = *r.parent ? &form.control(r.parent) : nullptr;
    for (const Control* p = parent; p; p = p->parent)
      if (p == &c) throw std::logic_error(form.name() + "." + r.name + " would sit inside itself");
    c.parent = parent;
    c.set_bounds(r.left, r.top, r.width, r.height);
    c.align = r.align;
    c.anchors = r.anchors;
    c.visible = r.visible;
    c.enabled = r.enabled;
  }
  // Anchored distances count from the parents' design-time sizes, known once every row is in.
  for (std::size_t i = 0; i < count; ++i) {
    Control& c = form.control(rows[i].name);
    int pw = 0, ph = 0;
    parent_size(form, c.parent, pw, ph);
    remember(c, pw, ph);
  }
}

namespace {

struct Resolver {
  Form& form;
  const std::vector<std::unique_ptr<Control>>& all;
  std::vector<std::vector<Control*>> kids;  // by parent index; the last entry is the form's
  std::vector<int> index_of_parent;
  std::vector<Placed> out;

  explicit Resolver(Form& f) : form(f), all(f.controls()) {}

  int index(const Control* c) const {
    // Controls are few thousand at most; the owner vector's order is the declaration order.
    return c ? c->layout_index : int(all.size());
  }

  static bool same_bounds(const Control& c) {
    const auto& s = c.laid_out;
    return s.valid && s.left == c.left && s.top == c.top && s.width == c.width && s.height == c.height;
  }

  // A parent's new size moves or stretches the children anchored to its right and bottom edges,
  // unless a layout routine placed the child since the last resolve.
  static void anchor(Control& c, int pw, int ph) {
    if (c.align != Align::None) return;
    // A parent that had no size yet (a form before its first show) gave no distances to keep.
    const bool sized = c.laid_out.parent_w > 0 || c.laid_out.parent_h > 0;
    if (same_bounds(c) && sized) {
      const int dw = pw - c.laid_out.parent_w, dh = ph - c.laid_out.parent_h;
      const bool l = c.anchors & akLeft, r = c.anchors & akRight, t = c.anchors & akTop, b = c.anchors & akBottom;
      if (dw) {
        if (l && r) c.width = std::max(0, c.width + dw);
        else if (r) c.left += dw;
        else if (!l) c.left += dw / 2;
      }
      if (dh) {
        if (t && b) c.height = std::max(0, c.height + dh);
        else if (b) c.top += dh;
        else if (!t) c.top += dh / 2;
      }
    }
    remember(c, pw, ph);
  }

  // Docks the aligned children in declaration order: tops, bottoms, lefts, rights, then the
  // client control fills what is left. Hidden controls take no room.
  static void dock(const std::vector<Control*>& children, Rect area) {
    for (Align a : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
      for (Control* c : children) {
        if (c->align != a || !c->visible) continue;
        switch (a) {
          case Align::Top:
            c->set_bounds(area.x, area.y, area.w, c->height);
            area.y += c->height, area.h = std::max(0, area.h - c->height);
            break;
          case Align::Bottom:
            c->set_bounds(area.x, area.y + area.h - c->height, area.w, c->height);
            area.h = std::max(0, area.h - c->height);
            break;
          case Align::Left:
            c->set_bounds(area.x, area.y, c->width, area.h);
            area.x += c->width, area.w = std::max(0, area.w - c->width);
            break;
          case Align::Right:
            c->set_bounds(area.x + area.w - c->width, area.y, c->width, area.h);
            area.w = std::max(0, area.w - c->width);
            break;
          default:
            c->set_bounds(area.x, area.y, area.w, area.h);
            break;
        }
      }
    }
  }

  // The area docked children share: a tab control keeps its tabs, a bevelled panel its bevel.
  static Rect dock_area(const Control* parent, int pw, int ph) {
    if (!parent) return {0, 0, pw, ph};
    if (dynamic_cast<const TabControl*>(parent)) return {2, kTabHeight, std::max(0, pw - 4), std::max(0, ph - kTabHeight - 2)};
    const int b = (parent->bevel_outer == bvRaised || parent->bevel_outer == bvLowered) ? std::max(0, parent->bevel_width) : 0;
    return {b, b, std::max(0, pw - 2 * b), std::max(0, ph - 2 * b)};
  }

  void place_children(const Control* parent, int ax, int ay, Rect clip, bool shown, bool enabled, int depth) {
    if (depth > int(all.size())) throw std::logic_error(form.name() + ": a control sits inside itself");
    const auto& list = kids[std::size_t(index(parent))];
    if (list.empty()) return;
    int pw = 0, ph = 0;
    parent_size(form, parent, pw, ph);
    for (Control* c : list) anchor(*c, pw, ph);
    dock(list, dock_area(parent, pw, ph));
    for (Control* c : list) {
      if (c->align != Align::None) remember(*c, pw, ph);
      const Rect r{ax + c->left, ay + c->top, c->width, c->height};
      const bool s = shown && c->visible, e = enabled && c->enabled;
      out[std::size_t(c->layout_index)] = Placed{c, r, clip, s, e};
      const int x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
      const int x1 = std::min(clip.x + clip.w, r.x + r.w), y1 = std::min(clip.y + clip.h, r.y + r.h);
      const Rect inner{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
      place_children(c, r.x, r.y, inner, s, e, depth + 1);
    }
  }

  std::vector<Placed> run() {
    const std::size_t n = all.size();
    for (std::size_t i = 0; i < n; ++i) all[i]->layout_index = int(i);
    kids.assign(n + 1, {});
    for (const auto& c : all) {
      if (c->parent && c->parent->owner() != &form)
        throw std::logic_error(form.name() + "." + c->name() + " sits in a control of another window");
      kids[std::size_t(index(c->parent))].push_back(c.get());
    }
    out.assign(n, Placed{nullptr, {}, {}, false, false});
    const Rect client{0, 0, form.client_w, form.client_h};
    place_children(nullptr, 0, 0, client, true, form.enabled, 0);
    for (std::size_t i = 0; i < n; ++i)
      if (!out[i].control) throw std::logic_error(form.name() + "." + all[i]->name() + " sits inside itself");
    return std::move(out);
  }
};

}  // namespace

std::vector<Placed> resolve(Form& form) { return Resolver(form).run(); }

Rect shown_client(Form& form, const std::vector<Placed>* placed) {
  Rect r{0, 0, form.client_w, form.client_h};
  if (r.w > 0 && r.h > 0) return r;
  std::vector<Placed> own;
  if (!placed) own = resolve(form), placed = &own;
  int right = 100, bottom = 40;
  for (const Placed& p : *placed)
    if (p.shown && !dynamic_cast<const FileDialog*>(p.control) && !dynamic_cast<const MenuItem*>(p.control) &&
        !dynamic_cast<const Menu*>(p.control))
      right = std::max(right, p.rect.x + p.rect.w), bottom = std::max(bottom, p.rect.y + p.rect.h);
  if (r.w <= 0) r.w = right + 4;
  if (r.h <= 0) r.h = bottom + 4;
  return r;
}

std::string shown_caption(std::string_view caption) {
  std::string out;
  out.reserve(caption.size());
  for (std::size_t k = 0; k < caption.size(); ++k) {
    if (caption[k] == '&') {
      if (k + 1 < caption.size() && caption[k + 1] == '&') out += '&', ++k;
      continue;
    }
    out += caption[k];
  }
  return out;
}

}  // namespace gui
