set i 0
set n 0
while {$i < @N@} {
    incr i
    set a [expr {$i * 3}]
    set b [expr {$a - $i}]
    if {$b != $i} {
        incr n
    }
}
