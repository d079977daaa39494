set i 0
while {$i < @N@} {
    incr i
}
