# A peer of the start-up benchmark: ArrowPair's window built with Tk 8.6 as Debian's tk package
# gives it (label, two auto-repeating arrow buttons, a listbox of the ten names), run by wish in
# any locale as
#   wish -encoding utf-8 bench/tk_window.tcl
wm title . "Использование компонента ArrowPair"
wm geometry . 362x185
wm resizable . 0 0
. configure -background #d4d0c8

# Moves the selected name one row up (-1) or down (+1).
proc move {step} {
  set from [.list curselection]
  if {$from eq ""} return
  set to [expr {$from + $step}]
  if {$to < 0 || $to >= [.list size]} return
  set name [.list get $from]
  .list delete $from
  .list insert $to $name
  .list selection set $to
}

label .caption -background #d4d0c8 -font {-family {Times New Roman} -size -13 -weight bold} \
  -text "Расположите названия государств в алфавитном порядке:"
place .caption -x 16 -y 8 -height 15

button .up -text "▲" -repeatdelay 400 -repeatinterval 100 -command {move -1}
button .down -text "▼" -repeatdelay 400 -repeatinterval 100 -command {move 1}
place .up -x 72 -y 56 -width 33 -height 40
place .down -x 72 -y 96 -width 33 -height 41

listbox .list -font {-family Tahoma -size -11 -weight bold} -exportselection 0 -activestyle none
foreach name {Великобритания Германия Дания Ирландия Исландия Нидерланды Норвегия Финляндия
              Франция Швеция} {
  .list insert end $name
}
place .list -x 125 -y 32 -width 120 -height 137
