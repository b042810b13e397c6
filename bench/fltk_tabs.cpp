// The peer of the tab-switch benchmark: GroupSheets' window built with FLTK 1.3, its three page
// controls as Fl_Tabs in the same places. The first holds four pages; the first page a group's
// frame and Эквадор's check box, as TabSheet1 does. The window's own check boxes that lie over
// GroupSheets' first page control are in every page of it here, as FLTK draws a page over any
// sibling above it; they look the same on every page either way.
#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Tabs.H>

namespace {

constexpr int kTabHeight = 20;

// A check box of the form: its place and caption, checked or not.
struct Check {
  int left, top, width;
  const char* caption;
  bool checked;
};

void AddCheck(const Check& c) {
  auto* box = new Fl_Check_Button(c.left, c.top, c.width, 17, c.caption);
  box->labelsize(11);
  box->value(c.checked ? 1 : 0);
}

// A page of `tabs` whose client area starts below the tab row.
Fl_Group* BeginPage(const Fl_Tabs& tabs, const char* caption) {
  auto* page =
      new Fl_Group(tabs.x(), tabs.y() + kTabHeight, tabs.w(), tabs.h() - kTabHeight, caption);
  page->labelsize(11);
  return page;
}

// A group box's frame over a page.
void AddGroupFrame(int left, int top, int width, int height) {
  auto* frame = new Fl_Box(FL_ENGRAVED_FRAME, left, top, width, height, nullptr);
  (void)frame;
}

void AddLabel(int left, int top, int width, const char* text) {
  auto* label = new Fl_Box(left, top, width, 17, text);
  label->labelfont(FL_TIMES_BOLD);
  label->labelsize(15);
  label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
}

}  // namespace

int main(int argc, char** argv) {
  Fl::background(212, 208, 200);
  Fl_Double_Window window(538, 424, "Чемпионат мира. Германия, 2006. 1/8 финала.");

  const Check overFirst[] = {{176, 72, 97, "Германия", true},
                             {296, 72, 81, "Коста-Рика", false},
                             {176, 120, 97, "Польша", false}};
  Fl_Tabs first(152, 16, 249, 153);
  const char* groups[] = {"Группа А", "Группа В", "Группа С", "Группа D"};
  for (int i = 0; i < 4; ++i) {
    Fl_Group* page = BeginPage(first, groups[i]);
    if (i == 0) {
      AddGroupFrame(156, 40, 241, 121);
      AddCheck({293, 120, 68, "Эквадор", true});
    }
    for (const Check& c : overFirst) AddCheck(c);
    page->end();
  }
  first.end();

  Fl_Tabs second(8, 224, 249, 153);
  Fl_Group* e = BeginPage(second, "Группа E");
  AddGroupFrame(12, 248, 241, 121);
  AddCheck({20, 272, 97, "Италия", true});
  AddCheck({156, 272, 49, "Гана", true});
  e->end();
  BeginPage(second, "Группа F")->end();
  second.end();

  Fl_Tabs third(280, 224, 249, 153);
  BeginPage(third, "Группа G")->end();
  Fl_Group* h = BeginPage(third, "Группа H");
  AddGroupFrame(284, 248, 241, 121);
  h->end();
  third.end();
  third.value(h);

  AddCheck({304, 280, 97, "Испания", true});
  AddCheck({392, 280, 97, "Украина", true});
  AddCheck({304, 336, 97, "Тунис", false});
  AddCheck({392, 336, 121, "Саудовская Аравия", false});
  AddCheck({22, 336, 49, "США", false});
  AddCheck({156, 336, 57, "Чехия", false});
  AddLabel(232, 184, 93, "Style = tsTabs");
  AddLabel(72, 392, 113, "Style = tsButtons");
  AddLabel(336, 392, 138, "Style = tsFlatButtons");

  window.end();
  window.show(argc, argv);
  return Fl::run();
}
