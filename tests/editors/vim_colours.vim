" Writes the file type of the buffer, then for each of its lines the syntax
" group of each character, to the file named by $CORVANE_COLOURS.
let s:rows = [&filetype]
for s:line in range(1, line('$'))
  let s:text = getline(s:line)
  let s:groups = []
  for s:char in range(strchars(s:text))
    call add(s:groups, synIDattr(synID(s:line, byteidx(s:text, s:char) + 1, 1), 'name'))
  endfor
  call add(s:rows, join(s:groups, ','))
endfor
call writefile(s:rows, $CORVANE_COLOURS)
qall!
