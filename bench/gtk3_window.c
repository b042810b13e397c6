/* A peer of the start-up benchmark: ArrowPair's window built with GTK 3 as Debian's
 * libgtk-3-dev gives it (label, two arrow buttons, a list of the ten names in a framed, scrolled
 * tree view), in GTK's default theme. Written in C, as GTK programs are. Fixed in size unless
 * started with --resizable (the resize benchmark). */
#include <gtk/gtk.h>
#include <string.h>

static const char* const kNames[] = {"Великобритания", "Германия",   "Дания",    "Ирландия",
                                     "Исландия",       "Нидерланды", "Норвегия", "Финляндия",
                                     "Франция",        "Швеция"};

/* The user data of one button's handler. The handler gets only its address, so the object must
   last as long as the button can be clicked. */
typedef struct {
  GtkTreeView* list;
  int step; /* -1 moves the selected name up, +1 down */
} MoveCommand;

/* G_CALLBACK casts away the type, so the compiler does not check that these parameters match the
   "clicked" signal. */
static void MoveSelected(GtkButton* button, gpointer data) {
  (void)button;
  const MoveCommand* command = data;
  GtkTreeSelection* selection = gtk_tree_view_get_selection(command->list);
  GtkTreeModel* model = NULL;
  GtkTreeIter from;
  if (!gtk_tree_selection_get_selected(selection, &model, &from)) return;
  /* Stepping changes the iterator in place, so a copy is moved and from stays on the selected row. */
  GtkTreeIter to = from;
  const gboolean found = command->step < 0 ? gtk_tree_model_iter_previous(model, &to)
                                           : gtk_tree_model_iter_next(model, &to);
  /* There is no row before the first or after the last, so a click there changes nothing; the
     names do not wrap round. */
  if (!found) return;
  /* Exchanges the two neighbours: with Дания selected, a step of -1 puts it before Германия. GTK
     allows this only on an unsorted store, and no sorting is set on this one. */
  gtk_list_store_swap(GTK_LIST_STORE(model), &from, &to);
}

/* The size request is a minimum, so the button grows if the theme needs more room. */
static GtkWidget* ArrowButton(const char* arrow, int width, int height) {
  GtkWidget* button = gtk_button_new_with_label(arrow);
  gtk_widget_set_size_request(button, width, height);
  return button;
}

static void Quit(GtkWidget* window, gpointer data) {
  (void)window;
  (void)data;
  /* Ends gtk_main, and with it the program; without this the process would run on after its window
     was destroyed. */
  gtk_main_quit();
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  /* Tested after gtk_init, which takes GTK's own options out of argv. The flag counts only as the
     first argument left. */
  const gboolean resizable = argc > 1 && strcmp(argv[1], "--resizable") == 0;
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css,
                                  "window { background-color: #d4d0c8; }"
                                  ".caption { font-family: \"Times New Roman\"; font-size: 13px;"
                                  " font-weight: bold; color: black; }"
                                  "treeview { font-family: Tahoma; font-size: 11px;"
                                  " font-weight: bold; }",
                                  -1, NULL);
  /* Added for the whole screen, so that one provider reaches the window and all its children, at a
     priority above the theme's. */
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Использование компонента ArrowPair");
  gtk_window_set_default_size(GTK_WINDOW(window), 362, 185);
  gtk_window_set_resizable(GTK_WINDOW(window), resizable);
  g_signal_connect(window, "destroy", G_CALLBACK(Quit), NULL);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), fixed);

  GtkWidget* label = gtk_label_new("Расположите названия государств в алфавитном порядке:");
  gtk_style_context_add_class(gtk_widget_get_style_context(label), "caption");
  gtk_fixed_put(GTK_FIXED(fixed), label, 16, 8);

  GtkListStore* names = gtk_list_store_new(1, G_TYPE_STRING);
  /* The first -1 is the position and appends the row; the last one ends the list of column and
     value pairs and must not be left out. */
  for (size_t i = 0; i < G_N_ELEMENTS(kNames); ++i)
    gtk_list_store_insert_with_values(names, NULL, -1, 0, kNames[i], -1);
  GtkWidget* list = gtk_tree_view_new_with_model(GTK_TREE_MODEL(names));
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(list), FALSE);
  /* Binds the renderer's text to column 0, the store's only column. */
  gtk_tree_view_append_column(
      GTK_TREE_VIEW(list),
      gtk_tree_view_column_new_with_attributes("", gtk_cell_renderer_text_new(), "text", 0, NULL));
  GtkWidget* scrolled = gtk_scrolled_window_new(NULL, NULL);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER,
                                 GTK_POLICY_AUTOMATIC);
  gtk_widget_set_size_request(scrolled, 120, 137);
  gtk_container_add(GTK_CONTAINER(scrolled), list);
  gtk_fixed_put(GTK_FIXED(fixed), scrolled, 125, 32);

  /* Static, so the addresses given to the handlers stay valid for the life of the process. They
     are filled by assignment because C wants constant initializers for static objects, and list is
     known only at run time. */
  static MoveCommand moveUp, moveDown;
  moveUp = (MoveCommand){GTK_TREE_VIEW(list), -1};
  moveDown = (MoveCommand){GTK_TREE_VIEW(list), +1};
  GtkWidget* up = ArrowButton("▲", 33, 40);
  GtkWidget* down = ArrowButton("▼", 33, 41);
  g_signal_connect(up, "clicked", G_CALLBACK(MoveSelected), &moveUp);
  g_signal_connect(down, "clicked", G_CALLBACK(MoveSelected), &moveDown);
  gtk_fixed_put(GTK_FIXED(fixed), up, 72, 56);
  gtk_fixed_put(GTK_FIXED(fixed), down, 72, 96);

  /* GTK 3 widgets start hidden, so this comes once the whole tree is built and shows the children
     along with the window. */
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
