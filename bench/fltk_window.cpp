// The peer of the start-up benchmark: ArrowPair's window built with FLTK 1.3, the lightest
// widely packaged toolkit, so that the figures have a familiar yardstick.
#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Repeat_Button.H>

namespace {

constexpr const char* kNames[] = {"Великобритания", "Германия", "Дания",     "Ирландия", "Исландия",
                                  "Нидерланды",     "Норвегия", "Финляндия", "Франция",  "Швеция"};

struct MoveCommand {
  Fl_Hold_Browser* list;
  int step;  // -1 moves the selected name up, +1 down
};

// FLTK browser lines count from 1; 0 means nothing is selected.
void MoveSelected(Fl_Widget*, void* data) {
  auto* command = static_cast<MoveCommand*>(data);
  Fl_Hold_Browser* list = command->list;
  int from = list->value();
  int to = from + command->step;
  if (from == 0 || to < 1 || to > list->size()) return;
  list->move(to, from);
  list->value(to);
}

}  // namespace

int main(int argc, char** argv) {
  Fl_Double_Window window(362, 185, "Использование компонента ArrowPair");
  window.color(fl_rgb_color(212, 208, 200));

  Fl_Box label(16, 8, 331, 15, "Расположите названия государств в алфавитном порядке:");
  label.labelfont(FL_TIMES_BOLD);
  label.labelsize(13);
  label.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);

  Fl_Repeat_Button up(72, 56, 33, 40, "@8>");
  Fl_Repeat_Button down(72, 96, 33, 41, "@2>");

  Fl_Hold_Browser list(125, 32, 120, 137);
  list.textfont(FL_HELVETICA_BOLD);
  list.textsize(11);
  for (const char* name : kNames) list.add(name);

  MoveCommand moveUp{&list, -1}, moveDown{&list, +1};
  up.callback(MoveSelected, &moveUp);
  down.callback(MoveSelected, &moveDown);

  window.end();
  window.show(argc, argv);
  return Fl::run();
}
