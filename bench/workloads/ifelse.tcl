set i 0
set t 0
while {$i < @N@} {
    incr i
    if {$t == 1} {
        set t 0
    } else {
        set t 1
    }
}
