// A peer of the start-up benchmark: ArrowPair's window built with Qt 5 Widgets as Debian's
// qtbase5-dev gives it (label, two auto-repeating arrow buttons, a list of the ten names), in
// Qt's own style. bench/run starts it twice: as it comes, and with QT_XCB_GL_INTEGRATION=none,
// which keeps Qt from loading OpenGL. Fixed in size unless started with --resizable (the resize
// benchmark).
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QToolButton>
#include <QWidget>
#include <cstring>

namespace {

constexpr const char* kNames[] = {"Великобритания", "Германия", "Дания",     "Ирландия", "Исландия",
                                  "Нидерланды",     "Норвегия", "Финляндия", "Франция",  "Швеция"};

// Moves the selected name one row up (-1) or down (+1).
void MoveSelected(QListWidget& list, int step) {
  const int from = list.currentRow();
  const int to = from + step;
  if (from < 0 || to < 0 || to >= list.count()) return;
  QListWidgetItem* item = list.takeItem(from);
  list.insertItem(to, item);
  list.setCurrentRow(to);
}

QFont PixelFont(const char* family, int pixels) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  font.setBold(true);
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8("Использование компонента ArrowPair"));
  if (argc > 1 && std::strcmp(argv[1], "--resizable") == 0) {
    window.resize(362, 185);
  } else {
    window.setFixedSize(362, 185);
  }
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(212, 208, 200));
  window.setPalette(palette);
  window.setAutoFillBackground(true);

  QLabel label(QString::fromUtf8("Расположите названия государств в алфавитном порядке:"), &window);
  label.setFont(PixelFont("Times New Roman", 13));
  label.setGeometry(16, 8, 331, 15);

  QToolButton up(&window);
  up.setArrowType(Qt::UpArrow);
  up.setAutoRepeat(true);
  up.setGeometry(72, 56, 33, 40);
  QToolButton down(&window);
  down.setArrowType(Qt::DownArrow);
  down.setAutoRepeat(true);
  down.setGeometry(72, 96, 33, 41);

  QListWidget list(&window);
  list.setFont(PixelFont("Tahoma", 11));
  list.setGeometry(125, 32, 120, 137);
  list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (const char* name : kNames) list.addItem(QString::fromUtf8(name));

  QObject::connect(&up, &QToolButton::clicked, [&list] { MoveSelected(list, -1); });
  QObject::connect(&down, &QToolButton::clicked, [&list] { MoveSelected(list, +1); });

  window.show();
  return app.exec();
}
