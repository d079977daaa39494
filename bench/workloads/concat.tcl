set r 0
while {$r < @N@} {
    incr r
    set s ""
    set i 0
    while {$i < 10000} {
        append s x
        incr i
    }
}
