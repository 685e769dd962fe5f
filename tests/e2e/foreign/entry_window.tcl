# Another program on the X server: a window titled by the first argument with one
# entry field that has the focus. Enter prints the field's text and ends the program.
fconfigure stdout -encoding utf-8
wm title . [lindex $argv 0]
entry .field -width 40
pack .field
bind .field <Return> {
    puts "TEXT [.field get]"
    flush stdout
    exit
}
update
focus -force .field
update
puts READY
flush stdout
