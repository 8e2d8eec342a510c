-- header
/* note */
BEGIN
  x(1);
END;
/
select 1 from dual;
