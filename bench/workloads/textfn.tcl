set s "Corvane benchmark"
set i 0
while {$i < @N@} {
    set n [string length $s]
    set t [string range $s 1 3]
    set u [string toupper $t]
    incr i
}
